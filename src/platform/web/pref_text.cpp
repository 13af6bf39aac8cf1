/*
 * Turns a typed value into text with a one-letter tag and reads it back. Decode fills a local
 * value and assigns the caller's only once the whole text is accepted, so a refused entry leaves
 * the caller's value as it was.
 */
#include "platform/web/pref_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/number_text.h"

namespace web {

std::string PrefText::Encode(const engine::PrefValue& value) {
    switch (value.type) {
        case engine::PrefValue::Type::Int: return "i:" + std::to_string(value.intValue);
        case engine::PrefValue::Type::Float: {
            // Nine significant digits bring every float back exactly.
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value.floatValue));
            return std::string("f:") + buf;
        }
        case engine::PrefValue::Type::String: return "s:" + value.stringValue;
    }
    // Reached only by a type outside the three above, which is then kept as an empty string.
    return "s:";
}

bool PrefText::Decode(const std::string& text, engine::PrefValue& out) {
    // The shortest text let through is a tag and its colon: "s:" is the empty string, while "i:"
    // is refused in its own branch.
    if (text.size() < 2 || text[1] != ':') return false;
    const char* first = text.data() + 2;
    const char* last = text.data() + text.size();
    engine::PrefValue v;
    switch (text[0]) {
        case 'i': {
            v.type = engine::PrefValue::Type::Int;
            const auto r = std::from_chars(first, last, v.intValue);
            // The digits must use up the rest of the text: "i:3x" stops at the x and is refused,
            // as is a number too large for the field.
            if (r.ec != std::errc() || r.ptr != last || first == last) return false;
            break;
        }
        case 'f': {
            v.type = engine::PrefValue::Type::Float;
            const auto r = engine::NumberText::ParseFloat(first, last, v.floatValue);
            if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v.floatValue)) return false;
            break;
        }
        case 's':
            v.type = engine::PrefValue::Type::String;
            v.stringValue.assign(first, last);
            break;
        default: return false;
    }
    out = std::move(v);
    return true;
}

}  // namespace web
