/*
 * Prefixes developer log lines with their category and forwards them to the engine log.
 */
#include "sdk/kernel/ui_debug_log.h"

#include <string>

#include "platform/engine/log.h"

namespace kernel {

const char* UIDebugLog::CategoryName(LogType category) {
    switch (category) {
        case LogType::Bypass: return "Bypass";
        case LogType::Ads: return "Ads";
        case LogType::Service: return "Service";
        case LogType::PopupAndScreen: return "PopupAndScreen";
    }
    // Reached only by a value outside the enumeration, which is then labelled like the default
    // category.
    return "Bypass";
}

void UIDebugLog::Log(std::string_view text, LogType category) {
    // For example, text "shown" under Ads becomes "Ads:Norva shown".
    engine::Log::Info(std::string(CategoryName(category)) + ":Norva " + std::string(text));
}

void UIDebugLog::LogError(std::string_view text, LogType category) {
    engine::Log::Error(std::string(CategoryName(category)) + ":Norva " + std::string(text));
}

}  // namespace kernel
