/*
 * Turns events into JSON lines and delivers each one to an optional sink, an append-only file and
 * a bounded in-memory queue. All three hang off one process-wide state behind one mutex, which the
 * public calls that touch it hold from start to end; the helpers taking that state expect it to be
 * locked already. Append drives the flow: sink first, then rotation if the line would not fit, the
 * write, and last the queue. The tracked file length ties the steps together, since it decides
 * rotation and is where a failed write is cut back to.
 */
#include "platform/eventlog/event_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/engine/log.h"
#include "platform/engine/mutex.h"
#include "platform/json/json_value.h"

namespace eventlog {

// Each factory fills only the value field that matches its type and leaves the others at their
// defaults, so readers must switch on `type` first, as ToJsonLine does.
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
// Bounds memory when nobody calls TakeRecent: past this many events the oldest are dropped.
constexpr size_t kMaxRecent = 10000;
struct State {
    engine::Mutex mutex;
    int fd = -1;
    std::string path;
    off_t size = 0;  // the file's length, always at the end of a whole line
    // Keeps a lasting write failure to one log line; Open resets it.
    bool failureReported = false;
    std::deque<Event> recent;
    std::function<void(const std::string&)> sink;
};
// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& S() {
    static State s;
    return s;
}

// Opens the log for appending, but never through a symbolic link (it would
// append to whatever the link points at) and never anything but a plain
// file: a FIFO would block, a device is nobody's log. `refusal` says why
// when the file is there but refused.
int OpenForAppend(const std::string& path, std::string& refusal, off_t& size) {
    // Reading is needed as well as writing, because EndOfWholeLines scans the file through this
    // same descriptor.
    const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == ELOOP) refusal = "is a symbolic link: refused";
        if (errno == ENXIO) refusal = "is not a regular file: refused";  // a FIFO nobody reads
        return -1;
    }
    struct stat st{};
    // Checks the opened descriptor, not the path, so the answer is about the very file that will
    // be written.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        refusal = "is not a regular file: refused";
        return -1;
    }
    // Non-blocking mode was only for the open itself; writes go back to the ordinary blocking
    // kind.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = st.st_size;
    return fd;
}

// Where the whole lines of the file end: after its last newline, 0 when it
// has none, the length itself when it ends with one.
off_t EndOfWholeLines(int fd, off_t size) {
    char buffer[64 * 1024];
    off_t end = size;
    while (end > 0) {
        // Reads backwards in 64 KiB blocks, so usually only the tail is touched. For 100000 bytes
        // the first block starts at 34464; if its last newline is at buffer[99], the result is
        // 34464 + 100 = 34564.
        const off_t start = end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t got = pread(fd, buffer, static_cast<size_t>(end - start), start);
        if (got != end - start) return size;  // unreadable: leave it as it is
        for (ssize_t i = got; i > 0; --i)
            if (buffer[i - 1] == '\n') return start + i;
        end = start;
    }
    return 0;
}

// Writes all of `line` or, on a short write, cuts the file back to `size`.
bool WriteWhole(int fd, const std::string& line, off_t size) {
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = write(fd, line.data() + done, line.size() - done);
        // Interrupted before any byte was taken, so the same write is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // With `done` at 0 nothing reached the file and there is nothing to cut.
            if (done > 0 && ftruncate(fd, size) != 0)
                engine::Log::Error("event log: a torn line cannot be cut now; the next start cuts it");
            return false;
        }
        // A short write is not yet a failure: if 120 of 300 bytes went out, the next turn offers
        // the remaining 180.
        done += static_cast<size_t>(n);
    }
    return true;
}

void OpenFile(State& s) {
    std::string refusal;
    s.fd = OpenForAppend(s.path, refusal, s.size);
    if (s.fd < 0) {
        s.failureReported = true;
        engine::Log::Error("event log " + s.path + (refusal.empty() ? " cannot be opened" : " " + refusal) +
                           "; events are kept in memory only");
        return;
    }
    // Has to come before the first append, or a new line would be glued to the torn one and both
    // would be unreadable.
    const off_t whole = EndOfWholeLines(s.fd, s.size);
    if (whole < s.size) {
        const off_t torn = s.size - whole;
        if (ftruncate(s.fd, whole) == 0) {
            engine::Log::Error("event log " + s.path + ": cut a torn last line of " + std::to_string(torn) +
                               " bytes left by an earlier run");
            s.size = whole;
        }
    }
}

void CloseFile(State& s) {
    if (s.fd >= 0) close(s.fd);
    s.fd = -1;
}

// The full file becomes "<path>.1", in place of the one before it.
void Rotate(State& s) {
    // The descriptor follows the renamed file, so without closing and reopening, new lines would
    // land in "<path>.1".
    CloseFile(s);
    if (std::rename(s.path.c_str(), (s.path + ".1").c_str()) != 0) {
        engine::Log::Error("event log " + s.path + " cannot be moved to " + s.path + ".1 (" + std::strerror(errno) +
                           "); it goes on growing");
    }
    OpenFile(s);
}

std::string Number(double v) {
    // JSON has no NaN or infinity. Seventeen significant digits let any finite double read back
    // exactly, at the price of forms such as 0.10000000000000001 for 0.1.
    if (!std::isfinite(v)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
}  // namespace

std::string EventLog::EscapeJson(const std::string& text) { return json::EscapeString(text); }

// The event's `to` is not part of the line; only the in-memory copy carries it.
std::string EventLog::ToJsonLine(const Event& e) {
    std::string s = "{\"time\":" + Number(e.time) + ",\"service\":\"" + EscapeJson(e.service) + "\",\"kind\":\"" +
                    EscapeJson(e.kind) + "\",\"name\":\"" + EscapeJson(e.name) + "\",\"params\":[";
    for (size_t i = 0; i < e.params.size(); ++i) {
        const Param& p = e.params[i];
        if (i) s += ",";
        s += "{\"name\":\"" + EscapeJson(p.name) + "\",\"type\":\"";
        // Each case also closes the parameter's object, so a new type must add its own closing
        // brace.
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
    // Opening again switches files; events already held in memory stay there.
    CloseFile(s);
    s.failureReported = false;
    s.path = path;
    if (path.empty()) return;
    OpenFile(s);
}

void EventLog::Close() {
    auto& s = S();
    engine::MutexLock lock(s.mutex);
    CloseFile(s);
    s.path.clear();
    // Events not yet taken are lost here, so call TakeRecent first. The sink stays set.
    s.recent.clear();
}

void EventLog::Append(Event event) {
    auto& s = S();
    engine::MutexLock lock(s.mutex);
    // Runs under the mutex, so a slow sink holds up every other thread that appends.
    if (s.sink) s.sink(ToJsonLine(event));
    if (s.fd >= 0) {
        const std::string line = ToJsonLine(event) + "\n";
        // The bound is 4194304 bytes: at 4194000, a 304-byte line still fits and a 305-byte one
        // rotates first. An empty file is never rotated, so a line longer than the bound is still
        // written.
        if (s.size > 0 && static_cast<size_t>(s.size) + line.size() > EventLog::kMaxFileBytes) Rotate(s);
        if (s.fd < 0) {
            // Rotate said why.
        } else if (WriteWhole(s.fd, line, s.size)) {
            s.size += static_cast<off_t>(line.size());
        } else if (!s.failureReported) {
            s.failureReported = true;
            engine::Log::Error("event log cannot be written (disk full or no permission); the game goes on");
        }
    }
    // Moved only now, after the lines were built from it, and kept even when the file write
    // failed.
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
    // Copied and cleared under one lock, so an event appended meanwhile is neither lost nor
    // returned twice.
    std::vector<Event> out(s.recent.begin(), s.recent.end());
    s.recent.clear();
    return out;
}

}  // namespace eventlog
