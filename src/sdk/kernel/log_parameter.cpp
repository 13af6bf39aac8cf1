/*
 * Turns a key and one typed value into a record that holds both the raw fields and the analytics
 * parameter made from them. The string-keyed constructors go through Fill, which stores the fields
 * and then has BuildParam pick the one that the type selects. The enum-keyed overloads first turn
 * the key into its wire text and delegate to the string-keyed ones.
 */
#include "sdk/kernel/log_parameter.h"

#include <utility>

#include "platform/engine/wiring_assert.h"

namespace kernel {

namespace log_parameter_detail {

firebase::AnalyticsParameter BuildParam(const std::string& key, ParamType type, const std::string& stringValue,
                                        bool boolValue, int intValue, float floatValue) {
    switch (type) {
        case ParamType::StringType:
            return firebase::AnalyticsParameter(key, stringValue);
        case ParamType::IntType:
            return firebase::AnalyticsParameter(key, static_cast<int64_t>(intValue));
        case ParamType::FloatType:
            return firebase::AnalyticsParameter(key, static_cast<double>(floatValue));
        case ParamType::BooleanType:
            // Analytics has no boolean parameter; the text form is what
            // reports have always shown.
            return firebase::AnalyticsParameter(key, std::string(boolValue ? "True" : "False"));
}
    // Each case above returns, so this is reached only when type holds none of the four
    // enumerators, for instance after a cast from an int.
    BP_ASSERT(false, "a LogParameter was made with a ParamType outside its enumeration");
}

}  // namespace log_parameter_detail

namespace {

// Fills the fields and builds the parameter.
void Fill(LogParameter& r, std::string key, ParamType type, std::string s, bool b, int i, float f, int order) {
    r.stringKey = std::move(key);
    r.type = type;
    r.stringValue = std::move(s);
    r.boolValue = b;
    r.intValue = i;
    r.floatValue = f;
    r.order = order;
    // Built last because it reads the stored fields; key and s were moved from above and must not
    // be used here. Param is a snapshot, so changing a field afterwards does not rebuild it.
    r.Param = log_parameter_detail::BuildParam(r.stringKey, r.type, r.stringValue, r.boolValue, r.intValue,
                                               r.floatValue);
}

}  // namespace

LogParameter::LogParameter(std::string key, std::string value, int order) {
    Fill(*this, std::move(key), ParamType::StringType, std::move(value), false, 0, 0.0f, order);
}
// Without this overload a string literal would pick the bool constructor, because pointer to bool
// is a standard conversion and ranks above the conversion to std::string. A null pointer becomes
// empty text.
LogParameter::LogParameter(std::string key, const char* value, int order)
    : LogParameter(std::move(key), std::string(value ? value : ""), order) {}
LogParameter::LogParameter(std::string key, bool value, int order) {
    Fill(*this, std::move(key), ParamType::BooleanType, "", value, 0, 0.0f, order);
}
LogParameter::LogParameter(std::string key, int value, int order) {
    Fill(*this, std::move(key), ParamType::IntType, "", false, value, 0.0f, order);
}
LogParameter::LogParameter(std::string key, float value, int order) {
    Fill(*this, std::move(key), ParamType::FloatType, "", false, 0, value, order);
}
LogParameter::LogParameter(ParameterEnum key, std::string value, int order)
    : LogParameter(ToString(key), std::move(value), order) {}
LogParameter::LogParameter(ParameterEnum key, const char* value, int order)
    : LogParameter(ToString(key), std::string(value ? value : ""), order) {}
LogParameter::LogParameter(ParameterEnum key, bool value, int order) : LogParameter(ToString(key), value, order) {}
LogParameter::LogParameter(ParameterEnum key, int value, int order) : LogParameter(ToString(key), value, order) {}
LogParameter::LogParameter(ParameterEnum key, float value, int order) : LogParameter(ToString(key), value, order) {}

}  // namespace kernel

namespace Norva {

LogParameter::LogParameter(std::string key, ParamType type, std::string stringValue, bool boolValue,
                           int intValue, float floatValue, int order) {
    // All value fields are kept as given, but only the one that type selects reaches Param.
    kernel::Fill(*this, std::move(key), type, std::move(stringValue), boolValue, intValue, floatValue, order);
}

}  // namespace Norva
