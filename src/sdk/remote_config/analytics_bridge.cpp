/*
 * Forwards analytics, crash-reporting and attribution calls to the platform singletons, keeping no
 * state of its own. All but the attribution event are plain pass-throughs; that one has its keys
 * checked for repeats first.
 */
#include "sdk/remote_config/analytics_bridge.h"

#include <set>

#include "platform/appsflyer/apps_flyer.h"
#include "platform/engine/wiring_assert.h"
#include "platform/firebase/analytics_service.h"
#include "platform/firebase/crashlytics_service.h"

namespace remote_config {

void AnalyticsBridge::LogEvent(const std::string& name, const std::vector<firebase::AnalyticsParameter>& params) {
    firebase::Analytics::Instance().LogEvent(name, params);
}

void AnalyticsBridge::SetUserProperty(const std::string& name, const std::string& value) {
    firebase::Analytics::Instance().SetUserProperty(name, value);
}

void AnalyticsBridge::SetAnalyticsUserId(const std::string& id) { firebase::Analytics::Instance().SetUserId(id); }

void AnalyticsBridge::SetCrashlyticsUserId(const std::string& id) { firebase::Crashlytics::Instance().SetUserId(id); }

void AnalyticsBridge::SendAppsFlyerEvent(const std::string& name, const TextMap& values) {
    std::set<std::string> seen;
    for (const auto& entry : values) {
        const bool fresh = seen.insert(entry.first).second;
        // The insert reports false when the key is already in the set, so the assertion fires at
        // the second occurrence.
        BP_ASSERT(fresh, "an attribution event was given the same key twice");
    }
    // The list goes on in the caller's order, as the loop above only inspects it.
    appsflyer::AppsFlyer::Instance().sendEvent(name, values);
}

}  // namespace remote_config
