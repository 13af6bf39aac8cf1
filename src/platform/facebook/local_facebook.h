#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/background_task.h"
#include "platform/facebook/facebook_sdk.h"

namespace facebook {

// What the local login service does, from the services file's "facebook"
// section.
struct LocalFacebookConfig {
    enum class Login { Success, Cancel, Error };
    bool initSucceeds = true;
    Login login = Login::Success;
    std::string token = "local-facebook-token";
    std::string userId = "1000000000000001";
    double initDelaySeconds = 0.1;
    double loginDelaySeconds = 0.5;   // the login screens cover the game this long
    double logoutDelaySeconds = 0.2;  // logout completes after this
};

// A local login service that really works: initialisation, login and logout
// finish after their delays (engine real time) on a worker thread and are
// delivered through the main-thread queue; every step is appended to the event log (service
// "facebook"; the token itself is never written).
class LocalFacebook : public IFacebookSdk {
public:
    explicit LocalFacebook(LocalFacebookConfig config = {});
    ~LocalFacebook() override;

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
    void ActivateApp() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> callback) override;
    void LogOut() override;
    bool IsLoggedIn() const override { return token_.has_value(); }
    std::optional<AccessToken> CurrentAccessToken() const override { return token_; }

    int activations() const { return activations_; }
    // The player backs out of the next login's screens, whatever the
    // configured outcome.
    void CancelNextLogin() { cancelNext_ = true; }

private:
    struct Shared;
    // Runs `work` on the main thread after `seconds`, unless this SDK is gone.
    void After(double seconds, std::function<void(LocalFacebook&)> work);
    void Record(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& params);

    LocalFacebookConfig config_;
    std::shared_ptr<Shared> shared_;
    std::vector<engine::BackgroundTask> workers_;
    bool initialized_ = false;
    bool initStarted_ = false;
    std::vector<std::function<void()>> initWaiters_;
    std::function<void(bool)> onHideUnity_;
    std::optional<AccessToken> token_;
    int activations_ = 0;
    bool cancelNext_ = false;
};

}  // namespace facebook
