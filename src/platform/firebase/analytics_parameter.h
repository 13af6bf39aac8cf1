/*
 * Holds a named analytics value whose type is fixed by the constructor chosen; callers test the
 * type with the Is methods before reading it through the matching getter.
 */
#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace firebase {

// One parameter of an analytics event: a name with a text, integer or
// floating value, as the analytics service accepts them.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    AnalyticsParameter() = default;
    AnalyticsParameter(std::string n, std::string text) : name(std::move(n)), value(std::move(text)) {}
    AnalyticsParameter(std::string n, const char* text) : name(std::move(n)), value(std::string(text)) {}
    AnalyticsParameter(std::string n, int64_t number) : name(std::move(n)), value(number) {}
    // Without this overload a plain int would be ambiguous, since it converts equally well to
    // int64_t and to double.
    AnalyticsParameter(std::string n, int number) : name(std::move(n)), value(static_cast<int64_t>(number)) {}
    AnalyticsParameter(std::string n, double number) : name(std::move(n)), value(number) {}

    bool IsText() const { return std::holds_alternative<std::string>(value); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(value); }
    bool IsFloating() const { return std::holds_alternative<double>(value); }
    // Each getter throws std::bad_variant_access when the value holds another type.
    const std::string& text() const { return std::get<std::string>(value); }
    int64_t integer() const { return std::get<int64_t>(value); }
    double floating() const { return std::get<double>(value); }

    // Types count as well: integer 1 and floating 1.0 are unequal.
    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace firebase
