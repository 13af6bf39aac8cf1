#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/firebase/firebase_types.h"

namespace firebase {

// One remote-config value: its text and where it came from, with the
// conversions of the published SDK. A conversion that fails gives 0, 0.0 or
// false and one log line; nothing throws. The static value (a key with
// neither default nor remote value) is "", 0, 0.0 and false, silently.
//   Boolean: true for 1, true, t, yes, y, on; false for 0, false, f, no, n,
//            off and ""; case-insensitive; anything else fails.
//   Long:    optional surrounding white space, optional sign, decimal digits
//            inside the 64-bit range; "3.7", "" and letters fail.
//   Double:  decimal number text (sign, digits, fraction, exponent; white
//            space around allowed); "" fails.
class ConfigValue {
public:
    ConfigValue() = default;  // the static value
    ConfigValue(std::string key, std::string text, ValueSource source)
        : key_(std::move(key)), text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    bool BooleanValue() const;
    int64_t LongValue() const;
    double DoubleValue() const;
    ValueSource Source() const { return source_; }
    const std::string& key() const { return key_; }

    // The conversions without fallback or log line: nothing when they fail.
    static std::optional<bool> ParseBoolean(const std::string& text);
    static std::optional<int64_t> ParseLong(const std::string& text);
    static std::optional<double> ParseDouble(const std::string& text);

private:
    void LogFailure(const char* what, const char* fallback) const;

    std::string key_;
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace firebase
