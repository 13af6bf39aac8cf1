/*
 * Records service events in up to three places: a line sink, an append-only file and a bounded
 * in-memory queue. Append offers each event to them in that order, and a file that cannot be
 * opened or written does not keep the event from the queue. All state sits in one State object,
 * and Open, Close, Append, SetLineSink and TakeRecent each hold its mutex for their whole body.
 */
#include "platform/eventlog/event_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>

#include "platform/engine/log.h"
#include "platform/engine/mutex.h"
#include "platform/json/json_value.h"

namespace eventlog {

Param Param::Text(std::string n, std::string v) {
    Param p;
    p.name = std::move(n);
    p.type = Type::Text;
    p.text = std::move(v);
    return p;
}
Param Param::Int(std::string n, int64_t v) {
    Param p;
    p.name = std::move(n);
    p.type = Type::Int;
    p.intValue = v;
    return p;
}
Param Param::Double(std::string n, double v) {
    Param p;
    p.name = std::move(n);
    p.type = Type::Double;
    p.doubleValue = v;
    return p;
}
Param Param::Bool(std::string n, bool v) {
    Param p;
    p.name = std::move(n);
    p.type = Type::Bool;
    p.boolValue = v;
    return p;
}

namespace {
// Bounds memory when nobody calls TakeRecent; past this count the oldest events go first.
constexpr size_t kMaxRecent = 10000;
struct State {
    engine::Mutex mutex;
    std::FILE* file = nullptr;
    bool failureReported = false;
    std::deque<Event> recent;
    std::function<void(const std::string&)> sink;
};
State& S() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static State s;
    return s;
}

// Opens the log for appending, but never through a symbolic link (it would
// append to whatever the link points at) and never anything but a plain
// file: a FIFO would block, a device is nobody's log. `refusal` says why
// when the file is there but refused.
std::FILE* OpenForAppend(const std::string& path, std::string& refusal) {
    // O_NOFOLLOW makes a symbolic link fail with ELOOP. O_NONBLOCK makes a FIFO without a reader
    // fail with ENXIO instead of hanging the caller.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == ELOOP) refusal = "is a symbolic link: refused";
        if (errno == ENXIO) refusal = "is not a regular file: refused";  // a FIFO nobody reads
        return nullptr;
    }
    struct stat st{};
    // A FIFO that has a reader, or a device, opens without error, so the type is checked on the
    // open descriptor. Checking the path beforehand would leave time for it to be replaced.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        refusal = "is not a regular file: refused";
        return nullptr;
    }
    // Non-blocking mode was needed only for the open itself.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "ab");
    // fdopen takes over the descriptor only on success; on failure it would leak without this
    // close.
    if (!file) close(fd);
    return file;
}

// JSON has no NaN or infinity, so they become null. 17 significant digits let a double be read
// back exactly, at the price of forms such as 0.10000000000000001 for 0.1.
std::string Number(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
}  // namespace

std::string EventLog::EscapeJson(const std::string& text) { return json::EscapeString(text); }

// Builds the object by hand in a fixed member order, with each value's type beside it. The event's
// `to` channel is not written.
std::string EventLog::ToJsonLine(const Event& e) {
    std::string s = "{\"time\":" + Number(e.time) + ",\"service\":\"" + EscapeJson(e.service) + "\",\"kind\":\"" +
                    EscapeJson(e.kind) + "\",\"name\":\"" + EscapeJson(e.name) + "\",\"params\":[";
    for (size_t i = 0; i < e.params.size(); ++i) {
        const Param& p = e.params[i];
        if (i) s += ",";
        s += "{\"name\":\"" + EscapeJson(p.name) + "\",\"type\":\"";
        switch (p.type) {
            case Param::Type::Text: s += "text\",\"value\":\"" + EscapeJson(p.text) + "\"}"; break;
            case Param::Type::Int: s += "int\",\"value\":" + std::to_string(p.intValue) + "}"; break;
            case Param::Type::Double: s += "double\",\"value\":" + Number(p.doubleValue) + "}"; break;
            case Param::Type::Bool: s += std::string("bool\",\"value\":") + (p.boolValue ? "true" : "false") + "}"; break;
        }
    }
    s += "]}";
    return s;
}

void EventLog::Open(const std::string& path) {
    auto& s = S();
    engine::MutexLock lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    // Each Open allows one new failure report.
    s.failureReported = false;
    if (path.empty()) return;
    std::string refusal;
    s.file = OpenForAppend(path, refusal);
    if (!s.file) {
        s.failureReported = true;
        engine::Log::Error("event log " + path + (refusal.empty() ? " cannot be opened" : " " + refusal) +
                           "; events are kept in memory only");
    }
}

// Events not yet taken are dropped, while the sink stays set.
void EventLog::Close() {
    auto& s = S();
    engine::MutexLock lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.recent.clear();
}

void EventLog::Append(Event event) {
    auto& s = S();
    engine::MutexLock lock(s.mutex);
    // Runs with the mutex held, so lines reach the sink in append order and other callers wait
    // until it returns.
    if (s.sink) s.sink(ToJsonLine(event));
    if (s.file) {
        const std::string line = ToJsonLine(event) + "\n";
        // Flushing after every line hands it to the system at once, so a later crash of the
        // program does not lose it.
        if (std::fwrite(line.data(), 1, line.size(), s.file) != line.size() || std::fflush(s.file) != 0) {
            if (!s.failureReported) {
                s.failureReported = true;
                engine::Log::Error("event log cannot be written (disk full or no permission); the game goes on");
            }
        }
    }
    s.recent.push_back(std::move(event));
    if (s.recent.size() > kMaxRecent) s.recent.pop_front();
}

void EventLog::SetLineSink(std::function<void(const std::string& line)> sink) {
    auto& s = S();
    engine::MutexLock lock(s.mutex);
    s.sink = std::move(sink);
}

std::vector<Event> EventLog::TakeRecent() {
    auto& s = S();
    engine::MutexLock lock(s.mutex);
    std::vector<Event> out(s.recent.begin(), s.recent.end());
    s.recent.clear();
    return out;
}

}  // namespace eventlog
