/*
 * Drives the shared Facebook SDK and passes its results on through optional handler slots.
 * Register either initialises the SDK, which finishes in InitCallback, or activates the app at
 * once when the SDK is already up. A login ends in AuthCallback, while a logout polls in a
 * coroutine until the SDK no longer reports a login. Callbacks given to the SDK first check the
 * shared alive_ flag, which the destructor clears.
 */
#include "sdk/analytics/facebook_controller.h"

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "sdk/kernel/leaving_app.h"
#include "sdk/kernel/ui_debug_log.h"

namespace Norva {

namespace {
constexpr float kLogoutPoll = 0.1f;  // seconds
constexpr const char* kInitFailed = "Failed to Initialize the Facebook SDK";
}  // namespace

FacebookController::~FacebookController() { *alive_ = false; }

void FacebookController::Register() {
    // With forceInitialized set, the service counts as ready before the SDK has answered, so its
    // readiness does not depend on how that start ends.
    SetInitialized(forceInitialized);
    auto& sdk = facebook::FB::Instance();
    if (!sdk.IsInitialized()) {
        // The callbacks capture a weak pointer beside this, so once the component is destroyed
        // they return without touching it.
        std::weak_ptr<bool> alive = alive_;
        sdk.Init(
            [this, alive] {
                if (auto a = alive.lock(); a && *a) InitCallback();
            },
            [this, alive](bool shown) {
                if (auto a = alive.lock(); a && *a) OnHideGame(shown);
            });
        return;
    }
    sdk.ActivateApp();
    SetInitialized(true);
    if (login) CheckPlayFab();
}

void FacebookController::InitCallback() {
    auto& sdk = facebook::FB::Instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        SetInitialized(true);
        CheckPlayFab();
        return;
    }
    if (loggedReadyCallback) loggedReadyCallback("");
    engine::Log::Info(kInitFailed);
}

void FacebookController::CheckPlayFab() {
    auto& sdk = facebook::FB::Instance();
    if (!loggedReadyCallback) return;  // nobody to tell
    // Empty both when nobody is logged in and when the SDK has no token; the handler gets an empty
    // text in either case.
    const auto token = sdk.IsLoggedIn() ? sdk.CurrentAccessToken() : std::nullopt;
    loggedReadyCallback(token ? token->TokenString : std::string());
}

// A scale of 0 stops game time while covered; the return sets 1, not a remembered earlier scale.
void FacebookController::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void FacebookController::LoginWithFacebook() {
    engine::Log::Info("LoginWithFacebook");
    // Coming back from the login screens is not a return to the app that
    // earns an app-open ad.
    kernel::LeavingApp::now = true;
    std::weak_ptr<bool> alive = alive_;
    facebook::FB::Instance().LogInWithReadPermissions({"public_profile"},
                                                      [this, alive](const facebook::LoginResult& result) {
                                                          if (auto a = alive.lock(); a && *a) AuthCallback(result);
                                                      });
}

void FacebookController::AuthCallback(const facebook::LoginResult& result) {
    auto& sdk = facebook::FB::Instance();
    // The SDK's login state decides here, not the result passed in; an outcome without a login
    // ends here and calls no handler.
    if (!sdk.IsLoggedIn()) {
        kernel::UIDebugLog::Log("User cancelled login", kernel::LogType::Service);
        return;
    }
    if (loggedEvent) loggedEvent(true);
    _result = result;
    const auto token = sdk.CurrentAccessToken();
    engine::Log::Info(token ? token->UserId : std::string());
    kernel::UIDebugLog::Log("Facebook Auth Complete!", kernel::LogType::Service);
    if (onLoggingCallback) onLoggingCallback(token ? token->TokenString : std::string());
}

void FacebookController::LogOut() {
    engine::Log::Info("LogOut");
    auto& sdk = facebook::FB::Instance();
    if (!sdk.IsLoggedIn()) return;
    sdk.LogOut();
    // Ends a poll still running from an earlier logout, so that the logout handlers are not called
    // once by each.
    StopRoutine(logoutCheck_);
    logoutCheck_ = StartRoutine(CheckForSuccussfulLogout());
}

engine::Routine FacebookController::CheckForSuccussfulLogout() {
    while (facebook::FB::Instance().IsLoggedIn()) co_await engine::Wait(kLogoutPoll);
    // Reached when the SDK reports no login any more; if that is so at the first check, the loop
    // adds no wait.
    if (loggedEvent) loggedEvent(false);
    if (loggedOutCallback) loggedOutCallback();
}

}  // namespace Norva
