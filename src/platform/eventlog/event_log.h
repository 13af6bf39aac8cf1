#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eventlog {

// One parameter of a posted event, with its type as the service saw it.
struct Param {
    enum class Type { Text, Int, Double, Bool };
    std::string name;
    Type type = Type::Text;
    std::string text;
    int64_t intValue = 0;
    double doubleValue = 0;
    bool boolValue = false;

    static Param Text(std::string n, std::string v);
    static Param Int(std::string n, int64_t v);
    static Param Double(std::string n, double v);
    static Param Bool(std::string n, bool v);
};

// What a local stand-in service received: an analytics event, a user
// property, an attribution event, a crash-report line, a login...
struct Event {
    double time = 0;        // seconds since the start of the run
    std::string service;    // "firebase_analytics", "crashlytics", "appsflyer", "facebook", "admob"
    std::string kind;       // "event", "user_property", "user_id", "log", "non_fatal", "ad_revenue", ...
    std::string to;         // dump channel: "analytics", "attribution", "crash", or "" for none
    std::string name;
    std::vector<Param> params;  // in the order they were given
};

// The local services' shared record: every event is appended as one JSON
// line to events.jsonl in the data directory, and kept in memory until the
// scenario runner takes it. Safe to call from worker threads.
//
// A line is written whole or not at all: a short write (a full disk) is cut
// back to the line before, and a torn last line left by an earlier run is cut
// at open, each with one log line. A file that would pass `kMaxFileBytes`
// becomes "<path>.1" (the one before it is dropped), so the log takes at most
// twice that bound.
class EventLog {
public:
    static constexpr size_t kMaxFileBytes = 4u << 20;
    // Appends to `path`; an empty path keeps events in memory only.
    static void Open(const std::string& path);
    static void Close();
    // Also hands every appended event's line to `sink` (the page's store in
    // the browser build); an empty function stops it.
    static void SetLineSink(std::function<void(const std::string& line)> sink);
    static void Append(Event event);
    // Events appended since the previous call, in order.
    static std::vector<Event> TakeRecent();
    // The JSON line written for an event (no newline).
    static std::string ToJsonLine(const Event& event);
    static std::string EscapeJson(const std::string& text);
};

}  // namespace eventlog
