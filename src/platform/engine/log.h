#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: plain lines, errors on their own channel. Everything the
// program logs goes through here so a test or the scenario runner can read it.
enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // Lines since the last Drain (bounded, oldest dropped first).
    static std::vector<LogLine> Drain();
    // Echo to stderr (desktop and developer runs); off in tests by default.
    static void SetEcho(bool echo);
    // The system's own console lines: on standard output (headless runs,
    // as they always were), or with SetPrintToLog an Info line of the log.
    static void Print(std::string_view text);
    static void SetPrintToLog(bool toLog);
    // Extra observer, e.g. the developer log panel.
    static void SetListener(std::function<void(const LogLine&)> listener);
    static void Clear();
};

}  // namespace engine
