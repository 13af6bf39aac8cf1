#include <algorithm>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/json/json_value.h"

namespace json {

// Builds a JsonValue from the events of nlohmann's reader, which does the
// lexing, the grammar and the UTF-8 checks without recursion, and stops the
// reader as soon as a limit is passed.
class JsonParser {
public:
    JsonParser(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

    bool Run(JsonValue& out, JsonError& error) {
        if (text_.size() > limits_.maxBytes)
            return Fail(error, "document is larger than " + std::to_string(limits_.maxBytes) + " bytes", 0);
        furthest_ = text_.data();
        const Reading begin(text_.data(), &furthest_);
        const Reading end(text_.data() + text_.size(), &furthest_);
        if (!nlohmann::json::sax_parse(begin, end, this)) return Fail(error, std::move(stopMessage_), stopOffset_);
        out = std::move(root_);
        return true;
    }

    // The reader's events.
    bool null() { return Add(JsonValue()); }
    bool boolean(bool b) { return Add(JsonValue::Bool(b)); }
    bool number_integer(int64_t i) {
        // Only negative numbers come here (the rest as unsigned), so a zero was written "-0".
        return Add(i == 0 ? ReadNumber(-0.0, "-0") : JsonValue::Number(i));
    }
    bool number_unsigned(uint64_t u) { return Add(ReadNumber(static_cast<double>(u), std::to_string(u))); }
    bool number_float(double d, const std::string& text) { return Add(ReadNumber(d, text)); }
    bool string(std::string& s) { return Add(JsonValue::String(std::move(s))); }
    bool binary(nlohmann::json::binary_t&) { return StopHere("binary data"); }  // never in JSON text
    bool start_object(size_t) { return Open(JsonValue::Object()); }
    bool key(std::string& k) {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(JsonValue::Array()); }
    bool end_array() { return Close(); }
    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception& e) {
        // `position` counts the bytes read, the offending one included.
        return Stop(LibraryMessage(e.what()), position > 0 ? position - 1 : 0);
    }

private:
    // An input iterator that records how far the reader has got, so that a
    // stop asked for by the builder can say where.
    class Reading {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Reading(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
        reference operator*() const { return *at_; }
        Reading& operator++() {
            *furthest_ = ++at_;
            return *this;
        }
        Reading operator++(int) {
            Reading before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Reading& other) const { return at_ == other.at_; }

    private:
        const char* at_;
        const char** furthest_;
    };

    struct Frame {
        JsonValue value;
        std::string key;  // of the member being read, in an object
    };

    static JsonValue ReadNumber(double d, std::string text) {
        JsonValue v;
        v.type_ = JsonType::Number;
        v.number_ = d;
        v.text_ = std::move(text);
        return v;
    }

    // "[json.exception.parse_error.101] parse error at line 1, column 4:
    // syntax error ...; last read: '...'; expected ..." without the library's
    // own prefix and position and without the echo of the input, which can
    // be long and hostile.
    static std::string LibraryMessage(std::string m) {
        if (const size_t tag = m.find("] "); m.starts_with("[json.exception.") && tag != std::string::npos)
            m.erase(0, tag + 2);
        if (m.starts_with("parse error")) {
            if (const size_t colon = m.find(": "); colon != std::string::npos) m.erase(0, colon + 2);
        }
        if (const size_t echo = m.find("; last read: '"); echo != std::string::npos) {
            const size_t expected = m.rfind("'; expected ");
            m = m.substr(0, echo) + (expected != std::string::npos && expected > echo ? m.substr(expected + 1) : "");
        }
        constexpr size_t kMaxMessage = 160;
        if (m.size() > kMaxMessage) m = m.substr(0, kMaxMessage) + "...";
        return m;
    }

    size_t BytesRead() const { return static_cast<size_t>(furthest_ - text_.data()); }

    bool Stop(std::string message, size_t offset) {
        stopMessage_ = std::move(message);
        stopOffset_ = std::min(offset, text_.size());
        return false;
    }
    // The builder's own stops point at the last byte read: the bracket that
    // opened the container, or the end of the value.
    bool StopHere(std::string message) { return Stop(std::move(message), BytesRead() > 0 ? BytesRead() - 1 : 0); }

    bool Count() {
        if (++values_ <= limits_.maxValues) return true;
        return StopHere("more than " + std::to_string(limits_.maxValues) + " values");
    }

    bool Add(JsonValue v) {
        if (!Count()) return false;
        Place(std::move(v));
        return true;
    }

    bool Open(JsonValue container) {
        if (!Count()) return false;
        if (stack_.size() >= limits_.maxDepth) return StopHere("nesting deeper than " + std::to_string(limits_.maxDepth));
        stack_.push_back(Frame{std::move(container), {}});
        return true;
    }

    bool Close() {
        JsonValue done = std::move(stack_.back().value);
        stack_.pop_back();
        Place(std::move(done));
        return true;
    }

    void Place(JsonValue v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return;
        }
        Frame& top = stack_.back();
        // A repeated name keeps its first place and takes the last value.
        if (top.value.IsArray()) top.value.Push(std::move(v));
        else top.value.Set(std::move(top.key), std::move(v));
    }

    bool Fail(JsonError& error, std::string message, size_t offset) const {
        error.offset = offset;
        const std::string_view before = text_.substr(0, offset);
        error.line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
        const size_t lineStart = before.rfind('\n');
        error.column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        error.message = std::move(message);
        return false;
    }

    std::string_view text_;
    JsonLimits limits_;
    const char* furthest_ = nullptr;
    std::vector<Frame> stack_;
    JsonValue root_;
    size_t values_ = 0;
    std::string stopMessage_;
    size_t stopOffset_ = 0;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text, JsonError* error, const JsonLimits& limits) {
    JsonParser parser(text, limits);
    JsonValue out;
    JsonError failure;
    if (!parser.Run(out, failure)) {
        if (error) *error = std::move(failure);
        return std::nullopt;
    }
    if (error) *error = JsonError{};
    return out;
}

}  // namespace json
