#pragma once
#include <string_view>

namespace kernel {

// Categories of the developer log.
enum class LogType { Bypass = 0, Ads = 1, Service = 2, PopupAndScreen = 3 };

// The developer log: each call writes "<category>:Norva <text>" as one line
// to the engine log (errors to the error log).
class UIDebugLog {
public:
    static void Log(std::string_view text, LogType category = LogType::Bypass);
    static void LogError(std::string_view text, LogType category = LogType::Bypass);
    static const char* CategoryName(LogType category);
};

}  // namespace kernel
