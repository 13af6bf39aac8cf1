/*
 * Looks up one value by splitting the query at & and = before decoding, so an escaped %26 or %3D
 * inside a name or value is not taken for a separator. The first pair whose decoded name matches
 * wins.
 */
#include "platform/web/query_string.h"

namespace web {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string QueryString::Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a slash. A % without two hex digits after it is copied
            // as it stands.
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string QueryString::Value(const std::string& query, const std::string& key) {
    size_t start = query.empty() || query[0] != '?' ? 0 : 1;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (Decode(pair.substr(0, eq)) == key) return eq == std::string::npos ? std::string() : Decode(pair.substr(eq + 1));
        // After the last pair this is size + 1, which ends the loop.
        start = end + 1;
    }
    return {};
}

}  // namespace web
