#include "sdk/analytics/analytics_bridge.h"

#include <cassert>
#include <set>

#include "platform/appsflyer/apps_flyer.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/eventlog/event_log.h"

namespace {

eventlog::Event Make(const char* service, const char* kind, const char* to, const std::string& name) {
    eventlog::Event e;
    e.time = engine::Time::realtimeSinceStartup();
    e.service = service;
    e.kind = kind;
    e.to = to;
    e.name = name;
    return e;
}

}  // namespace

void AnalyticsBridge::LogEvent(const std::string& name, const std::vector<firebase::AnalyticsParameter>& params) {
    eventlog::Event e = Make("firebase_analytics", "event", "analytics", name);
    for (const auto& p : params) {
        if (p.IsText()) {
            e.params.push_back(eventlog::Param::Text(p.name, p.text()));
        } else if (p.IsInteger()) {
            e.params.push_back(eventlog::Param::Int(p.name, p.integer()));
        } else {
            e.params.push_back(eventlog::Param::Double(p.name, p.floating()));
        }
    }
    eventlog::EventLog::Append(std::move(e));
}

void AnalyticsBridge::SetUserProperty(const std::string& name, const std::string& value) {
    eventlog::Event e = Make("firebase_analytics", "user_property", "analytics", name);
    e.params.push_back(eventlog::Param::Text("value", value));
    eventlog::EventLog::Append(std::move(e));
}

void AnalyticsBridge::SetAnalyticsUserId(const std::string& id) {
    eventlog::Event e = Make("firebase_analytics", "user_id", "analytics", "user_id");
    e.params.push_back(eventlog::Param::Text("value", id));
    eventlog::EventLog::Append(std::move(e));
}

void AnalyticsBridge::SetCrashlyticsUserId(const std::string& id) {
    eventlog::Event e = Make("crashlytics", "user_id", "crash", "user_id");
    e.params.push_back(eventlog::Param::Text("value", id));
    eventlog::EventLog::Append(std::move(e));
}

void AnalyticsBridge::SendAppsFlyerEvent(const std::string& name, const TextMap& values) {
    TextMap unique;
    std::set<std::string> seen;
    for (const auto& [key, value] : values) {
        if (!seen.insert(key).second) {
            assert(false && "duplicate key in an attribution event map");
            engine::Log::Error("AppsFlyer event " + name + ": duplicate key " + key + " dropped");
            continue;
        }
        unique.emplace_back(key, value);
    }
    appsflyer::AppsFlyer::Instance().sendEvent(name, unique);
}
