#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace facebook {

// The logged-in user's credentials. The token is a secret: it goes to the
// app's handlers, never to a log.
struct AccessToken {
    std::string TokenString;
    std::string UserId;
};

struct LoginResult {
    bool Cancelled = false;
    std::string Error;                       // empty unless the login failed
    std::optional<AccessToken> accessToken;  // set on success
};

// The social-login SDK as the app uses it.
class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    virtual bool IsInitialized() const = 0;
    // `onInitComplete` runs when initialisation has ended, successfully or
    // not (ask IsInitialized). `onHideUnity(false)` runs when the SDK's
    // screens cover the game, `onHideUnity(true)` when they go away.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> callback) = 0;
    virtual void LogOut() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
};

// The SDK in use (a local one by default).
class FB {
public:
    static IFacebookSdk& Instance();
    // nullptr restores a fresh default local SDK.
    static void SetInstance(std::shared_ptr<IFacebookSdk> sdk);
};

}  // namespace facebook
