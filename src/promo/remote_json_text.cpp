/*
 * Reads loosely typed remote values: one function turns a JSON scalar into text, the other turns
 * text into an int or nothing.
 */
#include "promo/remote_json_text.h"

#include <cctype>
#include <charconv>

namespace promo {

bool ScalarText(const json::JsonValue& value, std::string& out) {
    switch (value.type()) {
        case json::JsonType::String:
        case json::JsonType::Number: out = value.Text(); return true;
        case json::JsonType::Bool: out = value.AsBool() ? "true" : "false"; return true;
        default: return false;
    }
}

std::optional<int> ParseDecimalInt(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars takes no leading plus, so it is removed here; the second sign check stops "+-5"
    // from passing as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // "12a" stops before the end and an overflowing number sets ec, so both give nothing.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace promo
