/*
 * Writes breadcrumbs, non-fatal errors and user ids to the local event log. Each method gets an
 * event from Make, which stamps it with the engine's real time and the crash channel, adds one
 * text parameter and appends it at once.
 */
#include "platform/firebase/crashlytics_local.h"

#include "platform/engine/time.h"
#include "platform/eventlog/event_log.h"

namespace firebase {
namespace {

eventlog::Event Make(const char* kind, const std::string& name) {
    eventlog::Event e;
    e.time = engine::Time::realtimeSinceStartup();
    e.service = "crashlytics";
    e.kind = kind;
    e.to = "crash";
    e.name = name;
    return e;
}

}  // namespace

void LocalCrashlytics::Log(const std::string& message) {
    eventlog::Event e = Make("log", "log");
    e.params.push_back(eventlog::Param::Text("message", message));
    eventlog::EventLog::Append(std::move(e));
}

// The exception type becomes the event's name, so kinds of error can be told apart without reading
// the message parameter.
void LocalCrashlytics::LogException(const std::string& type, const std::string& message) {
    eventlog::Event e = Make("non_fatal", type);
    e.params.push_back(eventlog::Param::Text("message", message));
    eventlog::EventLog::Append(std::move(e));
}

void LocalCrashlytics::SetUserId(const std::string& id) {
    eventlog::Event e = Make("user_id", "user_id");
    e.params.push_back(eventlog::Param::Text("value", id));
    eventlog::EventLog::Append(std::move(e));
}

}  // namespace firebase
