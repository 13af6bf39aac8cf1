#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/routine.h"
#include "platform/facebook/facebook_sdk.h"
#include "sdk/kernel/base_service.h"

namespace Norva {

// The social-login service: initialises the login SDK, activates the app for
// its app events, and logs the player in ("public_profile") and out,
// reporting through the handler slots. The token goes to the handlers only,
// never to a log.
class FacebookController : public kernel::BaseService {
public:
    bool login = false;             // report the login state right after start
    bool forceInitialized = true;   // ready at registration, whatever the SDK does
    // The access token, or "" when nobody is logged in or the start failed.
    std::function<void(const std::string&)> loggedReadyCallback;
    // The access token after a successful login.
    std::function<void(const std::string&)> onLoggingCallback;
    std::function<void()> loggedOutCallback;
    // true after login, false after logout.
    std::function<void(bool)> loggedEvent;
    std::optional<facebook::LoginResult> _result;  // the last successful login

    void Register() override;
    void InitCallback();
    void CheckPlayFab();
    // The SDK's screens cover the game (false) or leave it (true): the game
    // stops while covered.
    void OnHideGame(bool isGameShown);
    void LoginWithFacebook();
    void AuthCallback(const facebook::LoginResult& result);
    void LogOut();

    ~FacebookController() override;

private:
    engine::Routine CheckForSuccussfulLogout();
    // Handlers given to the SDK check this before touching the component.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::RoutineHandle logoutCheck_{};
};

}  // namespace Norva
