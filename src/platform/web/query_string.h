#pragma once
#include <string>

namespace web {

// The page's query string ("seed=3&remote-config=https%3A%2F%2F...").
class QueryString {
public:
    // The decoded value of `key` ('+' and %XX undone); "" when absent.
    static std::string Value(const std::string& query, const std::string& key);
    static std::string Decode(const std::string& text);
};

}  // namespace web
