#include "sdk/analytics/base_norva_analytic_log.h"

#include "platform/engine/log.h"
#include "sdk/analytics/network_connect_type.h"
#include "sdk/analytics/norva_analytic_tracker.h"
#include "sdk/remote_config/analytics_bridge.h"

namespace Norva {

BaseNorvaAnalyticLog& BaseNorvaAnalyticLog::SetExtraParameter(std::vector<LogParameter> extra) {
    _extra = std::move(extra);
    return *this;
}

void BaseNorvaAnalyticLog::Post(bool logAf) {
    // 1. The event's own parameters (and their side effects).
    std::vector<LogParameter> parameters = GetParameters();

    // 2. Analytics, only once the first fetch of this run has succeeded;
    //    events before that are dropped, not queued.
    if (NorvaAnalyticTracker::FirebaseReady) {
        parameters.emplace_back(std::string("network_connect_type"), ToString(CurrentConnectType()));
        parameters.insert(parameters.end(), _extra.begin(), _extra.end());
        std::vector<firebase::AnalyticsParameter> params;
        params.reserve(parameters.size());
        for (const auto& p : parameters) {
            // A parameter whose type was outside the enumeration has no
            // analytics form; it was reported when it was made.
            if (p.Param) params.push_back(*p.Param);
        }
        remote_config::AnalyticsBridge::LogEvent(EventName(), params);
    } else {
        engine::Log::Info("Firebase not ready : NorvaAnalyticTracker.FirebaseReady");
    }

    // 3. Attribution gets the text value of every parameter of the list as
    //    it now stands; numeric and boolean ones carry no text.
    if (logAf) {
        remote_config::AnalyticsBridge::TextMap map;
        for (const auto& p : parameters) {
            map.emplace_back(p.stringKey, p.type == ParamType::StringType ? p.stringValue : std::string());
        }
        remote_config::AnalyticsBridge::SendAppsFlyerEvent(EventName(), map);
    }
}

}  // namespace Norva
