/*
 * Info, Error and redirected Print calls meet in one write path, which can echo a line, stores it
 * in a bounded queue and then hands it to the listener. One mutex guards the queue, both switches
 * and the listener. Drain empties the queue that Write fills.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <deque>
#include <iostream>

#include "platform/engine/mutex.h"

namespace engine {
namespace {
constexpr size_t kMaxKept = 20000;

struct LogState {
    engine::Mutex mutex;
    std::deque<LogLine> lines;
    bool echo = false;
    bool printToLog = false;
    std::function<void(const LogLine&)> listener;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::function<void(const LogLine&)> listener;
    LogLine line{level, std::string(text)};
    {
        engine::MutexLock lock(s.mutex);
        if (s.echo) {
            std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "[error] " : "", line.text.c_str());
        }
        s.lines.push_back(line);
        if (s.lines.size() > kMaxKept) s.lines.pop_front();
        // Copied under the lock but called after it, so a listener may call Drain or SetListener
        // without locking the mutex twice.
        listener = s.listener;
    }
    if (listener) listener(line);
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Print(std::string_view text) {
    bool toLog = false;
    {
        // Write takes the same mutex, so this lock must end before Write is called.
        engine::MutexLock lock(State().mutex);
        toLog = State().printToLog;
    }
    if (toLog) {
        Write(LogLevel::Info, text);
        return;
    }
    // Through std::cout, as ever: a run that captures the stream gets them.
    std::cout << text << std::endl;
}

void Log::SetPrintToLog(bool toLog) {
    engine::MutexLock lock(State().mutex);
    State().printToLog = toLog;
}

std::vector<LogLine> Log::Drain() {
    auto& s = State();
    engine::MutexLock lock(s.mutex);
    std::vector<LogLine> out(s.lines.begin(), s.lines.end());
    s.lines.clear();
    return out;
}

void Log::SetEcho(bool echo) {
    engine::MutexLock lock(State().mutex);
    State().echo = echo;
}

void Log::SetListener(std::function<void(const LogLine&)> listener) {
    engine::MutexLock lock(State().mutex);
    State().listener = std::move(listener);
}

void Log::Clear() {
    engine::MutexLock lock(State().mutex);
    State().lines.clear();
}

}  // namespace engine
