#pragma once
#include <string_view>
#include <system_error>

namespace engine {

// std::from_chars for floating point, where the standard library lacks it
// (the web build's libc++): the same text accepted, in every locale.
struct NumberText {
    // Like std::from_chars(first, last, value): the end of the number read
    // and errc() on success.
    struct Result {
        const char* ptr;
        std::errc ec;
    };
    static Result ParseDouble(const char* first, const char* last, double& value);
    static Result ParseFloat(const char* first, const char* last, float& value);
    // The reading through strtod that stands in where from_chars is missing
    // (open to tests on every platform).
    static Result ParseDoubleByStrtod(const char* first, const char* last, double& value);
};

}  // namespace engine
