#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/member_index.h"

namespace json {

enum class JsonType { Null, Bool, Number, String, Array, Object };

// Where and why a parse stopped: `offset` is the byte at which the reader
// gave up. Line and column count from 1; the column counts bytes.
struct JsonError {
    size_t offset = 0;
    size_t line = 1;
    size_t column = 1;
    std::string message;
    // "line L, column C: message"
    std::string ToString() const;
};

// Guards against hostile input: text longer than maxBytes, nesting deeper
// than maxDepth or more than maxValues values in all is refused before it can
// cost much memory or stack.
struct JsonLimits {
    size_t maxBytes = 8u * 1024u * 1024u;
    size_t maxDepth = 64;
    size_t maxValues = 500000;
};

// One JSON value. Objects keep their members in the order they were written
// and find them by name in constant time; numbers keep the text they were
// read from, so "3" and "3.0" stay apart.
// Nothing here throws: reading a value as the wrong kind gives the caller's
// fallback, an absent member or index gives a shared null value.
class JsonValue {
public:
    JsonValue() = default;  // null
    static JsonValue Bool(bool b);
    // NaN and the infinities have no JSON text; they are written as 0.
    static JsonValue Number(double d);
    static JsonValue Number(int64_t i);
    static JsonValue String(std::string s);
    static JsonValue Array();
    static JsonValue Object();

    // Parses a whole document (surrounding white space and a UTF-8 byte order
    // mark allowed), in time linear in its size. On failure returns nothing
    // and, when `error` is given, says where and why.
    static std::optional<JsonValue> Parse(std::string_view text, JsonError* error = nullptr,
                                          const JsonLimits& limits = {});

    JsonType type() const { return type_; }
    bool IsNull() const { return type_ == JsonType::Null; }
    bool IsBool() const { return type_ == JsonType::Bool; }
    bool IsNumber() const { return type_ == JsonType::Number; }
    bool IsString() const { return type_ == JsonType::String; }
    bool IsArray() const { return type_ == JsonType::Array; }
    bool IsObject() const { return type_ == JsonType::Object; }
    // A number written without fraction or exponent ("3", not "3.0").
    bool IsInteger() const;

    bool AsBool(bool fallback = false) const { return IsBool() ? bool_ : fallback; }
    double AsDouble(double fallback = 0) const { return IsNumber() ? number_ : fallback; }
    // The number when it is a whole value inside int64 range, else fallback.
    int64_t AsInt64(int64_t fallback = 0) const;
    // The number when it is a whole value inside int32 range, else fallback.
    int AsInt(int fallback = 0) const;
    std::string AsString(std::string fallback = {}) const { return IsString() ? text_ : fallback; }
    // The string's text or the number's original text; "" for other kinds.
    const std::string& Text() const { return text_; }

    // Elements of an array, or the member values of an object, in order.
    size_t Size() const { return items_.size(); }
    const std::vector<JsonValue>& Items() const { return items_; }
    const JsonValue& operator[](size_t index) const;
    // Member names of an object, parallel to Items().
    const std::vector<std::string>& Keys() const { return keys_; }
    // The member `key` of an object, or nullptr.
    const JsonValue* Find(std::string_view key) const;
    // The member `key`, or a null value when absent.
    const JsonValue& Get(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // Building. Push appends to an array; Set adds or replaces a member of an
    // object (a replaced member keeps its place). Misuse on another kind is
    // ignored.
    void Push(JsonValue value);
    void Set(std::string key, JsonValue value);

    // Compact text with proper escaping; numbers keep their original text.
    std::string Dump() const;

    bool operator==(const JsonValue& other) const;

private:
    friend class JsonParser;
    void DumpTo(std::string& out) const;

    JsonType type_ = JsonType::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string text_;                // string value, or the number's text
    std::vector<std::string> keys_;   // object member names
    std::vector<JsonValue> items_;    // array elements / object member values
    MemberIndex index_;               // over keys_
};

// Escapes `text` as the inside of a JSON string (no quotes added).
std::string EscapeString(std::string_view text);

}  // namespace json
