/*
 * Converts the text of a config value to a boolean, a 64-bit integer or a double. The static
 * parsers return nothing unless the whole text fits; the value methods wrap them, answering a
 * static value with zero or false at once, and logging before they fall back for other text that
 * fails. The numeric parsers check the form themselves before converting, so the accepted grammar
 * does not depend on the conversion routine.
 */
#include "platform/firebase/config_value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/log.h"
#include "platform/engine/number_text.h"

namespace firebase {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // std::tolower is undefined for most negative values, which a plain char may hold for bytes
    // above 127, hence the cast.
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// The text is not trimmed, unlike in the numeric parsers, so " true" gives nothing while "TRUE"
// gives true.
std::optional<bool> ConfigValue::ParseBoolean(const std::string& text) {
    const std::string t = Lower(text);
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
        if (t == yes) return true;
    for (const char* no : {"0", "false", "f", "no", "n", "off", ""})
        if (t == no) return false;
    return std::nullopt;
}

std::optional<int64_t> ConfigValue::ParseLong(const std::string& text) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    for (char c : t)
        if (!IsDigit(c)) return std::nullopt;
    // Parse with the sign in place so INT64_MIN fits.
    std::string signedText;
    signedText.reserve(t.size() + 1);
    if (negative) signedText.push_back('-');
    signedText.append(t);
    int64_t out = 0;
    // "-9223372036854775808" fits, but the same digits without the minus exceed the maximum by
    // one, which is a range error and gives nothing.
    auto res = std::from_chars(signedText.data(), signedText.data() + signedText.size(), out);
    if (res.ec != std::errc() || res.ptr != signedText.data() + signedText.size()) return std::nullopt;
    return out;
}

std::optional<double> ConfigValue::ParseDouble(const std::string& text) {
    std::string_view t = Trim(text);
    // sign? (digits (. digits?)? | . digits) ([eE] sign? digits)?
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++intDigits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++fracDigits;
    }
    // "5." and ".5" pass with one digit in all; "." has none and fails.
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // Leftover characters fail, which rules out "0x10" (the scan stops at the x); "inf" and "nan"
    // have already failed for lack of digits.
    if (i != t.size()) return std::nullopt;
    if (t.front() == '+') t.remove_prefix(1);  // from_chars takes no plus sign
    double d = 0;
    auto res = engine::NumberText::ParseDouble(t.data(), t.data() + t.size(), d);  // the same in every locale
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

void ConfigValue::LogFailure(const char* what, const char* fallback) const {
    // At most 64 bytes of the value are shown: a 70-byte text is logged as its first 64 bytes and
    // three dots.
    std::string shown = text_.size() > 64 ? text_.substr(0, 64) + "..." : text_;
    engine::Log::Error("Remote config: value \"" + shown + "\" of \"" + key_ + "\" is not " + what + "; using " +
                       fallback);
}

bool ConfigValue::BooleanValue() const {
    if (source_ == ValueSource::StaticValue) return false;
    if (auto b = ParseBoolean(text_)) return *b;
    LogFailure("a boolean", "false");
    return false;
}

int64_t ConfigValue::LongValue() const {
    if (source_ == ValueSource::StaticValue) return 0;
    if (auto v = ParseLong(text_)) return *v;
    LogFailure("an integer", "0");
    return 0;
}

double ConfigValue::DoubleValue() const {
    if (source_ == ValueSource::StaticValue) return 0;
    if (auto v = ParseDouble(text_)) return *v;
    LogFailure("a number", "0");
    return 0;
}

}  // namespace firebase
