#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/json/json_value.h"

namespace json {

// Recursive descent over the whole text. Depth is bounded by the limits, so
// the recursion cannot exhaust the stack whatever the input.
class JsonParser {
public:
    JsonParser(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

    bool ParseDocument(JsonValue& out) {
        if (text_.size() > limits_.maxBytes) {
            return Fail("document is larger than " + std::to_string(limits_.maxBytes) + " bytes", 0);
        }
        SkipBom();
        SkipSpace();
        if (!ParseValue(out, 0)) return false;
        SkipSpace();
        if (pos_ != text_.size()) return Fail("unexpected text after the document");
        return true;
    }

    JsonError error;

private:
    bool Fail(std::string message) { return Fail(std::move(message), pos_); }
    bool Fail(std::string message, size_t at) {
        error.offset = at;
        error.line = 1;
        error.column = 1;
        for (size_t i = 0; i < at && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++error.line;
                error.column = 1;
            } else {
                ++error.column;
            }
        }
        error.message = std::move(message);
        return false;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipBom() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }
    void SkipSpace() {
        while (!AtEnd()) {
            char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return Fail("invalid literal");
        pos_ += word.size();
        return true;
    }

    bool ParseValue(JsonValue& out, size_t depth) {
        if (AtEnd()) return Fail("unexpected end of input, a value was expected");
        if (++values_ > limits_.maxValues) return Fail("more than " + std::to_string(limits_.maxValues) + " values");
        switch (Peek()) {
            case '{': return ParseObject(out, depth + 1);
            case '[': return ParseArray(out, depth + 1);
            case '"':
                out.type_ = JsonType::String;
                return ParseString(out.text_);
            case 't':
                out = JsonValue::Bool(true);
                return Literal("true");
            case 'f':
                out = JsonValue::Bool(false);
                return Literal("false");
            case 'n':
                out = JsonValue();
                return Literal("null");
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return ParseNumber(out);
                return Fail(std::string("unexpected character '") + Printable(Peek()) + "'");
        }
    }

    static std::string Printable(char c) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f) return std::string(1, c);
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", u);
        return buf;
    }

    bool ParseObject(JsonValue& out, size_t depth) {
        if (depth > limits_.maxDepth) return Fail("nesting deeper than " + std::to_string(limits_.maxDepth));
        out = JsonValue::Object();
        ++pos_;  // '{'
        SkipSpace();
        if (Peek() == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (Peek() != '"') return Fail(AtEnd() ? "unexpected end of input in an object" : "a member name in quotes was expected");
            std::string key;
            if (!ParseString(key)) return false;
            SkipSpace();
            if (Peek() != ':') return Fail("':' was expected after a member name");
            ++pos_;
            SkipSpace();
            JsonValue value;
            if (!ParseValue(value, depth)) return false;
            // A repeated name keeps its first place and takes the last value.
            out.Set(std::move(key), std::move(value));
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == '}') {
                ++pos_;
                return true;
            }
            return Fail(AtEnd() ? "unexpected end of input in an object" : "',' or '}' was expected");
        }
    }

    bool ParseArray(JsonValue& out, size_t depth) {
        if (depth > limits_.maxDepth) return Fail("nesting deeper than " + std::to_string(limits_.maxDepth));
        out = JsonValue::Array();
        ++pos_;  // '['
        SkipSpace();
        if (Peek() == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            JsonValue value;
            if (!ParseValue(value, depth)) return false;
            out.items_.push_back(std::move(value));
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == ']') {
                ++pos_;
                return true;
            }
            return Fail(AtEnd() ? "unexpected end of input in an array" : "',' or ']' was expected");
        }
    }

    bool ParseNumber(JsonValue& out) {
        const size_t start = pos_;
        auto digits = [&] {
            size_t n = 0;
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
                ++pos_;
                ++n;
            }
            return n;
        };
        if (Peek() == '-') ++pos_;
        if (Peek() == '0') {
            ++pos_;
            if (Peek() >= '0' && Peek() <= '9') return Fail("a number may not start with 0");
        } else if (digits() == 0) {
            return Fail("a digit was expected");
        }
        if (Peek() == '.') {
            ++pos_;
            if (digits() == 0) return Fail("a digit was expected after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (digits() == 0) return Fail("a digit was expected in the exponent");
        }
        std::string text(text_.substr(start, pos_ - start));
        // from_chars: the same digits mean the same number whatever the locale.
        double d = 0;
        auto res = std::from_chars(text.data(), text.data() + text.size(), d);
        if (res.ec != std::errc() || !std::isfinite(d)) return Fail("number out of range", start);
        out.type_ = JsonType::Number;
        out.number_ = d;
        out.text_ = std::move(text);
        return true;
    }

    static void AppendUtf8(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool Hex4(uint32_t& out) {
        if (pos_ + 4 > text_.size()) return Fail("unexpected end of input in a \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[pos_ + i];
            out <<= 4;
            if (c >= '0' && c <= '9') out |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') out |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= static_cast<uint32_t>(c - 'A' + 10);
            else return Fail("invalid hex digit in a \\u escape", pos_ + i);
        }
        pos_ += 4;
        return true;
    }

    // Length of the valid UTF-8 sequence at pos_, or 0.
    size_t Utf8Length() const {
        auto byte = [&](size_t i) { return static_cast<unsigned char>(text_[pos_ + i]); };
        unsigned char c = byte(0);
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (c > 0xF4 || len == 0 || pos_ + len > text_.size()) return 0;
        for (size_t i = 1; i < len; ++i)
            if ((byte(i) & 0xC0) != 0x80) return 0;
        if (len == 3) {
            if (c == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
            if (c == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
        }
        if (len == 4) {
            if (c == 0xF0 && byte(1) < 0x90) return 0;
            if (c == 0xF4 && byte(1) >= 0x90) return 0;
        }
        return len;
    }

    bool ParseString(std::string& out) {
        const size_t start = pos_;
        ++pos_;  // opening quote
        out.clear();
        for (;;) {
            if (AtEnd()) return Fail("unterminated string", start);
            unsigned char c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) return Fail("control character in a string");
            if (c == '\\') {
                ++pos_;
                if (AtEnd()) return Fail("unterminated string", start);
                char e = text_[pos_++];
                switch (e) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'n': out += '\n'; break;
                    case 'r': out += '\r'; break;
                    case 't': out += '\t'; break;
                    case 'u': {
                        uint32_t cp = 0;
                        if (!Hex4(cp)) return false;
                        if (cp >= 0xD800 && cp < 0xDC00) {
                            uint32_t low = 0;
                            if (text_.substr(pos_, 2) != "\\u") return Fail("unpaired surrogate in a \\u escape");
                            pos_ += 2;
                            if (!Hex4(low)) return false;
                            if (low < 0xDC00 || low > 0xDFFF) return Fail("unpaired surrogate in a \\u escape");
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                            return Fail("unpaired surrogate in a \\u escape");
                        }
                        AppendUtf8(out, cp);
                        break;
                    }
                    default: return Fail("invalid escape in a string", pos_ - 1);
                }
                continue;
            }
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++pos_;
                continue;
            }
            size_t len = Utf8Length();
            if (len == 0) return Fail("invalid UTF-8 in a string");
            out.append(text_.substr(pos_, len));
            pos_ += len;
        }
    }

    std::string_view text_;
    JsonLimits limits_;
    size_t pos_ = 0;
    size_t values_ = 0;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text, JsonError* error, const JsonLimits& limits) {
    JsonParser parser(text, limits);
    JsonValue out;
    if (!parser.ParseDocument(out)) {
        if (error) *error = parser.error;
        return std::nullopt;
    }
    if (error) *error = JsonError{};
    return out;
}

}  // namespace json
