#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/firebase/analytics_parameter.h"
#include "platform/firebase/firebase_platform.h"
#include "platform/firebase/firebase_types.h"
#include "sdk/kernel/ad_type_log.h"
#include "sdk/kernel/boolean_action.h"
#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/log_parameter.h"
#include "sdk/kernel/remote_analytics_service.h"
#include "sdk/remote_config/custom_get_tracking_script.h"
#include "sdk/remote_config/remote_config_controller.h"

namespace remote_config {

// The remote-config and analytics service: starts the Firebase platform,
// enables analytics, starts the remote-config component and reports itself
// initialised once the first fetch has completed, whatever its outcome. It
// is also the analytics front end: every call is dropped, with an error
// line, while the platform's dependencies are not available.
class FireBaseController : public kernel::RemoteAnalyticsService {
public:
    using DefaultsMap = SharedRemoteConfigController::DefaultsMap;

    // Set in the scene; the remote-config component is looked for on this
    // object and its children when not set.
    CustomGetTrackingScript* customTrackingScript = nullptr;
    RemoteConfigController* remoteConfigController = nullptr;
    std::string FirebaseInstanceId;
    // The installations service was reached.
    bool installations = false;

    static inline firebase::DependencyStatus dependencyStatus = firebase::DependencyStatus::UnavailableOther;
    static inline bool FireBaseRemoteReady = false;
    static inline bool DependencyStatusAvailable = false;

    ~FireBaseController() override;

    // Service start: the dependency check, and the first fetch's completion.
    void Register() override;

    // The kernel's view: FireBaseRemoteReady, the remote config's
    // OnInitialized, and the analytics front end below.
    bool RemoteReady() const override { return FireBaseRemoteReady; }
    void AddOnInitialized(std::function<void(bool)> handler) override;
    void PostEvent(const std::string& name, const std::string& paramName, const std::string& value) override {
        LogEvent(name, paramName, value);
    }
    void PostUserProperty(const std::string& name, const std::string& value) override { SetUserProperty(name, value); }

    // Virtual operations, in slot order.
    // The game's own defaults for remote config; none here.
    virtual const DefaultsMap* defaultConfig() const { return nullptr; }
    // One frame after the service became initialised.
    virtual void OnRemoteFetched() {}
    virtual void InitializeFirebase();

    // The default Firebase app.
    static firebase::IFirebasePlatform& App();
    kernel::BooleanAction* RemoteConfigReady() const {
        return remoteConfigController ? &remoteConfigController->Ready : nullptr;
    }

    static int UserPropertyLevel();
    static std::string UserPropertyMode();
    // Stores the level and mode ("classic" when none is given) and sets the
    // "level" user property.
    static void SetUserLevel(int level, const std::string& mode = "classic");
    // Logs how a platform task ended; true when it completed.
    static bool LogTaskCompletion(const firebase::TaskResult& task, const std::string& operation);

    // Analytics front end.
    static void LogEvent(const std::string& name);
    static void LogEvent(kernel::EventNameEnum name);
    static void LogEventName(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& paramName, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& paramName, const char* value);
    static void LogEvent(const std::string& name, const std::string& paramName, int value);
    static void LogEvent(const std::string& name, const std::string& paramName, float value);
    static void LogEvent(const std::string& name, const firebase::AnalyticsParameter& parameter);
    static void LogEvent(const std::string& name, const std::vector<firebase::AnalyticsParameter>& parameters);
    static void LogEvent(const std::string& name, const kernel::LogParameter& parameter);
    static void LogEvent(const std::string& name, const std::vector<kernel::LogParameter>& parameters);
    static void LogEvent(kernel::EventNameEnum name, const std::vector<kernel::LogParameter>& parameters);
    static void SetScreenView(const std::string& screenName, const std::string& screenClass);
    static void EventEarnVirtualCurrency(const std::string& currency, int amount, const std::string& placement);
    static void EventSpendVirtualCurrency(const std::string& itemName, int amount, const std::string& currency,
                                          const std::string& placement);
    static void EventLevelUp(const std::string& character, int level);
    // No availability check: properties are kept by the platform.
    static void SetUserProperty(const std::string& name, const std::string& value);
    // The same user id for analytics and crash reports.
    static void SetUserId(const std::string& id);
    static void LogCrash(const std::string& message);
    static void LogCrashException(const std::string& error);

    // The ad adapter's event parameters, passed through the game's hook.
    std::vector<kernel::LogParameter> GetAdmobParameter(int step, const std::vector<kernel::LogParameter>& input,
                                                        kernel::AdTypeLog adType) const;

    // Back to the state of a fresh run.
    static void ResetStatics();

private:
    void OnReady(bool);
    engine::Routine CallOnRemoteFetched();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace remote_config
