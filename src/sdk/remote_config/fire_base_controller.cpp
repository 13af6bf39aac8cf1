/*
 * Brings up the Firebase side through callbacks: the dependency check leads to analytics and the
 * remote-config start, and the first fetch completion then marks the service initialised and, a
 * frame later, calls the subclass hook. Register has to run first, since it both starts the check
 * and subscribes to Ready. Callbacks hold a weak reference to a flag that the destructor clears,
 * so one arriving after destruction returns before touching the object. The dependency state is
 * static, and the event logging calls read it before sending.
 */
#include "sdk/remote_config/fire_base_controller.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/firebase/analytics_service.h"
#include "platform/firebase/firebase_app.h"
#include "sdk/kernel/ui_debug_log.h"

namespace remote_config {

FireBaseController::~FireBaseController() { *alive_ = false; }

void FireBaseController::AddOnInitialized(std::function<void(bool)> handler) {
    SharedRemoteConfigController::OnInitialized.Action += std::move(handler);
}

void FireBaseController::Register() {
    if (!remoteConfigController) remoteConfigController = gameObject()->GetComponentInChildren<RemoteConfigController>();
    // 1. The dependency check; its continuation runs on the main thread.
    std::weak_ptr<bool> alive = alive_;
    firebase::FirebaseApp::DefaultInstance().CheckAndFixDependenciesAsync([this, alive](firebase::DependencyStatus status) {
        if (auto a = alive.lock(); !a || !*a) return;
        // 3. Available: start analytics and remote config.
        dependencyStatus = status;
        engine::Log::Info(std::string("CheckAndFixDependenciesAsync ") + firebase::DependencyStatusName(status));
        // With any other status neither analytics nor remote config is started from here, and the
        // availability flag is not set.
        if (status != firebase::DependencyStatus::Available) {
            engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                               firebase::DependencyStatusName(status));
            return;
        }
        // Has to be set before InitializeFirebase, whose app_loading and my_first_open events
        // would otherwise be dropped by LogEvent.
        DependencyStatusAvailable = true;
        InitializeFirebase();
    });
    // 2. The first fetch completion makes the service initialised.
    if (remoteConfigController) {
        remoteConfigController->Ready.Action += [this, alive](bool value) {
            if (auto a = alive.lock(); a && *a) OnReady(value);
        };
    } else {
        engine::Log::Error("FireBaseController has no RemoteConfigController; it will never be ready");
    }
}

void FireBaseController::InitializeFirebase() {
    // 1. Analytics on, the loading event, and the first open of the
    //    installation.
    firebase::FirebaseApp::DefaultInstance().SetAnalyticsCollectionEnabled(true);
    firebase::Analytics::Instance().SetAnalyticsCollectionEnabled(true);
    LogEvent(kernel::EventNameEnum::app_loading);
    // A missing entry reads as 0, so the first run logs the event and stores 1; later runs read 1
    // and skip it.
    if (engine::PlayerPrefs::GetInt("my_first_open", 0) == 0) {
        LogEvent(std::string("my_first_open"));
        engine::PlayerPrefs::SetInt("my_first_open", 1);
    }
    // 2. Defaults and the first fetch.
    if (remoteConfigController) remoteConfigController->InitRemoteConfig(defaultConfig());
    // 3. The installation id, when the platform gives it.
    installations = true;
    std::weak_ptr<bool> alive = alive_;
    firebase::FirebaseApp::DefaultInstance().GetInstallationIdAsync([this, alive](firebase::TaskResult task, std::string id) {
        if (auto a = alive.lock(); !a || !*a) return;
        // A canceled or faulted request stops here, leaving FirebaseInstanceId as it was.
        if (!LogTaskCompletion(task, "GetIdAsync")) return;
        FirebaseInstanceId = id;
        engine::Log::Info("Installations " + id);
    });
}

void FireBaseController::OnReady(bool) {
    kernel::UIDebugLog::Log("FireBaseController initialized", kernel::LogType::Service);
    SetInitialized(true);
    StartRoutine(CallOnRemoteFetched());
    // Runs once: later fetch completions do not come here.
    if (remoteConfigController) remoteConfigController->Ready.Destroy();
}

// Waiting a frame keeps OnRemoteFetched out of the Ready dispatch that started this routine.
engine::Routine FireBaseController::CallOnRemoteFetched() {
    co_await engine::NextFrame();
    OnRemoteFetched();
}

bool FireBaseController::LogTaskCompletion(const firebase::TaskResult& task, const std::string& operation) {
    switch (task.status) {
        case firebase::TaskStatus::Canceled:
            engine::Log::Info(operation + " canceled.");
            return false;
        case firebase::TaskStatus::Faulted:
            engine::Log::Error(operation + " encounted an error.");
            // One line per carried error follows the general one, so a fault with two errors logs
            // three lines.
            for (const auto& error : task.errors)
                engine::Log::Error("Error code=" + std::to_string(error.code) + ": " + error.message);
            return false;
        case firebase::TaskStatus::Completed:
            engine::Log::Info(operation + " completed");
            return true;
    }
    return false;
}

firebase::IFirebasePlatform& FireBaseController::App() { return firebase::FirebaseApp::DefaultInstance(); }

int FireBaseController::UserPropertyLevel() { return engine::PlayerPrefs::GetInt("user_property_level", 0); }

std::string FireBaseController::UserPropertyMode() { return engine::PlayerPrefs::GetString("user_property_mode", ""); }

// Statics outlive the controller, so without this a second start in the same process would let
// events through before its own dependency check had finished.
void FireBaseController::ResetStatics() {
    dependencyStatus = firebase::DependencyStatus::UnavailableOther;
    FireBaseRemoteReady = false;
    DependencyStatusAvailable = false;
}

}  // namespace remote_config
