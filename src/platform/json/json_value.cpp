/*
 * Keeps every kind of JSON value in one class: text_ serves both strings and the written form of
 * numbers, and items_ serves both array elements and member values. The factories start from a
 * null value and fill in the fields of their kind, while the readers check the type first and
 * answer with a fallback instead of failing. An object's names and values sit in two parallel
 * vectors, and Set keeps these in step with index_, which turns a name into a position. Dumping
 * and comparing recurse through items_, so their stack use grows with the nesting.
 */
#include "platform/json/json_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace json {
namespace {
// A single static instance is shared, so the returned reference stays valid after the value that
// was asked is gone.
const JsonValue& NullValue() {
    static const JsonValue null;
    return null;
}

// Without a precision argument to_chars writes the shortest text that reads back as the same
// double, whatever the locale. So 0.1 gives "0.1" and 3.0 gives "3", which then counts as an
// integer. The buffer is longer than any such text, so the result's error code is not looked at.
std::string FormatDouble(double d) {
    if (!std::isfinite(d)) return "null";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

bool TextIsInteger(const std::string& text) {
    return !text.empty() && text.find_first_of(".eE") == std::string::npos;
}
}  // namespace

std::string JsonError::ToString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

JsonValue JsonValue::Bool(bool b) {
    JsonValue v;
    v.type_ = JsonType::Bool;
    v.bool_ = b;
    return v;
}

JsonValue JsonValue::Number(double d) {
    JsonValue v;
    v.type_ = JsonType::Number;
    // Replaced before the text is made, so that number_ and text_ agree.
    v.number_ = std::isfinite(d) ? d : 0;
    v.text_ = FormatDouble(v.number_);
    return v;
}

JsonValue JsonValue::Number(int64_t i) {
    JsonValue v;
    v.type_ = JsonType::Number;
    v.number_ = static_cast<double>(i);
    v.text_ = std::to_string(i);
    return v;
}

JsonValue JsonValue::String(std::string s) {
    JsonValue v;
    v.type_ = JsonType::String;
    v.text_ = std::move(s);
    return v;
}

JsonValue JsonValue::Array() {
    JsonValue v;
    v.type_ = JsonType::Array;
    return v;
}

JsonValue JsonValue::Object() {
    JsonValue v;
    v.type_ = JsonType::Object;
    return v;
}

bool JsonValue::IsInteger() const { return IsNumber() && TextIsInteger(text_); }

int64_t JsonValue::AsInt64(int64_t fallback) const {
    if (!IsNumber()) return fallback;
    // Integers are read from their digits because a double is exact only up to 2^53:
    // 9007199254740993 would come back from number_ as 9007199254740992.
    if (TextIsInteger(text_)) {
        int64_t out = 0;
        const char* begin = text_.data();
        const char* end = begin + text_.size();
        auto res = std::from_chars(begin, end, out);
        if (res.ec == std::errc() && res.ptr == end) return out;
        return fallback;  // out of range
    }
    // "3.0" or "1e2": accepted when the value is whole and fits.
    if (std::trunc(number_) != number_) return fallback;
    // Both bounds are powers of two that a double holds exactly. -2^63 fits int64_t and is let
    // through; 2^63 is one past the largest int64_t and is not. The test must come before the
    // cast, which is undefined for values out of range.
    if (number_ < -9.2233720368547758e18 || number_ >= 9.2233720368547758e18) return fallback;
    return static_cast<int64_t>(number_);
}

int JsonValue::AsInt(int fallback) const {
    // The smallest int64_t stands for "no integer here". A number that really has this value lies
    // outside int anyway, so it gets the fallback either way.
    const int64_t sentinel = std::numeric_limits<int64_t>::min();
    int64_t v = AsInt64(sentinel);
    if (v == sentinel || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
}

const JsonValue& JsonValue::operator[](size_t index) const {
    return index < items_.size() ? items_[index] : NullValue();
}

// The pointer leads into items_, so a later Set that adds a member can leave it dangling.
const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    const size_t at = index_.Find(keys_, key);
    return at == MemberIndex::npos ? nullptr : &items_[at];
}

const JsonValue& JsonValue::Get(std::string_view key) const {
    const JsonValue* v = Find(key);
    return v ? *v : NullValue();
}

void JsonValue::Push(JsonValue value) {
    if (IsArray()) items_.push_back(std::move(value));
}

void JsonValue::Set(std::string key, JsonValue value) {
    if (!IsObject()) return;
    // For a new name the index may already have recorded keys_.size() as its place, so both
    // appends below must follow. With members a and b, setting a again yields 0 and overwrites
    // items_[0]; setting c yields npos and lands at place 2.
    if (const size_t at = index_.FindOrAdd(keys_, key); at != MemberIndex::npos) {
        items_[at] = std::move(value);
        return;
    }
    keys_.push_back(std::move(key));
    items_.push_back(std::move(value));
}

std::string EscapeString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    // Read as unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for control
    // characters; they are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

void JsonValue::DumpTo(std::string& out) const {
    switch (type_) {
        case JsonType::Null: out += "null"; break;
        case JsonType::Bool: out += bool_ ? "true" : "false"; break;
        case JsonType::Number: out += text_.empty() ? FormatDouble(number_) : text_; break;
        case JsonType::String:
            out += '"';
            out += EscapeString(text_);
            out += '"';
            break;
        case JsonType::Array:
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                items_[i].DumpTo(out);
            }
            out += ']';
            break;
        case JsonType::Object:
            out += '{';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                out += '"';
                out += EscapeString(keys_[i]);
                out += "\":";
                items_[i].DumpTo(out);
            }
            out += '}';
            break;
    }
}

std::string JsonValue::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case JsonType::Null: return true;
        case JsonType::Bool: return bool_ == other.bool_;
        case JsonType::Number: return number_ == other.number_;
        case JsonType::String: return text_ == other.text_;
        case JsonType::Array: return items_ == other.items_;
        // Member order counts: {"a":1,"b":2} differs from {"b":2,"a":1}. index_ is left out
        // because it only mirrors keys_.
        case JsonType::Object: return keys_ == other.keys_ && items_ == other.items_;
    }
    return false;
}

}  // namespace json
