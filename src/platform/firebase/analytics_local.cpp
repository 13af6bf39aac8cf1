/*
 * Turns analytics calls into entries of the local event log. Each call builds an event through
 * Make, which fills the time, service, channel, kind and name, then adds its values as parameters
 * and appends the result. Events and user properties check enabled_ first, so those made while
 * collection is off are dropped, not kept for later.
 */
#include "platform/firebase/analytics_local.h"

#include "platform/engine/time.h"
#include "platform/eventlog/event_log.h"

namespace firebase {
namespace {

eventlog::Event Make(const char* kind, const std::string& name) {
    eventlog::Event e;
    e.time = engine::Time::realtimeSinceStartup();
    e.service = "firebase_analytics";
    e.kind = kind;
    e.to = "analytics";
    e.name = name;
    return e;
}

}  // namespace

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!enabled_) return;
    eventlog::Event e = Make("event", name);
    for (const auto& p : parameters) {
        // The last branch needs no test: a value that is neither text nor an integer can only be a
        // double.
        if (p.IsText()) e.params.push_back(eventlog::Param::Text(p.name, p.text()));
        else if (p.IsInteger()) e.params.push_back(eventlog::Param::Int(p.name, p.integer()));
        else e.params.push_back(eventlog::Param::Double(p.name, p.floating()));
    }
    eventlog::EventLog::Append(std::move(e));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (!enabled_) return;
    eventlog::Event e = Make("user_property", name);
    e.params.push_back(eventlog::Param::Text("value", value));
    eventlog::EventLog::Append(std::move(e));
}

// Not gated by enabled_, so the id is recorded even while collection is off.
void LocalAnalytics::SetUserId(const std::string& id) {
    eventlog::Event e = Make("user_id", "user_id");
    e.params.push_back(eventlog::Param::Text("value", id));
    eventlog::EventLog::Append(std::move(e));
}

}  // namespace firebase
