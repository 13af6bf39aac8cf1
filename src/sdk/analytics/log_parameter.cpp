/*
 * Implements the constructors of two separate record types that share a name, one global and one
 * in Norva. Each constructor passes its key, type tag and value to Fill, which stores them and
 * builds the matching Firebase parameter through BuildParam. That conversion happens once, at
 * construction, so changing a field afterwards does not change Param. A macro writes the common
 * constructors for both types, so an edit to it affects both.
 */
#include "sdk/analytics/log_parameter.h"

#include <cassert>
#include <utility>

#include "platform/engine/log.h"

namespace log_parameter_detail {

// Only the value selected by type is read; the other value arguments are ignored. Integers are
// widened to 64 bits and floats to double, so 0.25f is sent as 0.25. The result is empty only when
// type matches no case.
std::optional<firebase::AnalyticsParameter> BuildParam(const std::string& key, ParamType type,
                                                       const std::string& stringValue, bool boolValue,
                                                       int intValue, float floatValue) {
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
    // With assertions on, the program stops here. With NDEBUG defined, it goes on to log the error
    // and return no parameter.
    assert(false && "ParamType outside its enumeration");
    engine::Log::Error("LogParameter " + key + ": unknown parameter type " +
                       std::to_string(static_cast<int>(type)));
    return std::nullopt;
}

}  // namespace log_parameter_detail

namespace {

// Shared by both records: fills the fields and builds the parameter.
template <typename Record>
void Fill(Record& r, std::string key, ParamType type, std::string s, bool b, int i, float f, int order) {
    // The key and the text are moved into the record first, so BuildParam below must read them
    // from the record and not from the arguments.
    r.stringKey = std::move(key);
    r.type = type;
    r.stringValue = std::move(s);
    r.boolValue = b;
    r.intValue = i;
    r.floatValue = f;
    r.order = order;
    r.Param = log_parameter_detail::BuildParam(r.stringKey, r.type, r.stringValue, r.boolValue, r.intValue,
                                               r.floatValue);
}

}  // namespace

// The const char* overloads matter: without them a literal such as "video" would convert to bool
// in preference to std::string and be logged as "True". A null pointer becomes empty text. The
// ParameterEnum overloads turn the key into text and delegate to the string-key versions. Value
// fields that do not belong to the chosen type get neutral defaults, so an integer 5 is stored
// with empty text, false and 0.0.
#define BP_LOG_PARAMETER_CONSTRUCTORS(Record)                                                           \
    Record::Record(std::string key, std::string value, int order) {                                    \
        Fill(*this, std::move(key), ParamType::StringType, std::move(value), false, 0, 0.0f, order);   \
    }                                                                                                   \
    Record::Record(std::string key, const char* value, int order)                                      \
        : Record(std::move(key), std::string(value ? value : ""), order) {}                            \
    Record::Record(std::string key, bool value, int order) {                                           \
        Fill(*this, std::move(key), ParamType::BooleanType, "", value, 0, 0.0f, order);                \
    }                                                                                                   \
    Record::Record(std::string key, int value, int order) {                                            \
        Fill(*this, std::move(key), ParamType::IntType, "", false, value, 0.0f, order);                \
    }                                                                                                   \
    Record::Record(std::string key, float value, int order) {                                          \
        Fill(*this, std::move(key), ParamType::FloatType, "", false, 0, value, order);                 \
    }                                                                                                   \
    Record::Record(ParameterEnum key, std::string value, int order)                                    \
        : Record(ToString(key), std::move(value), order) {}                                            \
    Record::Record(ParameterEnum key, const char* value, int order)                                    \
        : Record(ToString(key), std::string(value ? value : ""), order) {}                             \
    Record::Record(ParameterEnum key, bool value, int order) : Record(ToString(key), value, order) {}  \
    Record::Record(ParameterEnum key, int value, int order) : Record(ToString(key), value, order) {}   \
    Record::Record(ParameterEnum key, float value, int order) : Record(ToString(key), value, order) {}

// Defines the constructors of the global type; the second use, inside Norva, defines those of
// Norva::LogParameter.
BP_LOG_PARAMETER_CONSTRUCTORS(LogParameter)

namespace Norva {

BP_LOG_PARAMETER_CONSTRUCTORS(LogParameter)

LogParameter::LogParameter(std::string key, ParamType type, std::string stringValue, bool boolValue,
                           int intValue, float floatValue, int order) {
    // The type comes from the caller here, so it must agree with the value that was filled in:
    // IntType with intValue 0 and floatValue 2.5 sends 0.
    Fill(*this, std::move(key), type, std::move(stringValue), boolValue, intValue, floatValue, order);
}

}  // namespace Norva

#undef BP_LOG_PARAMETER_CONSTRUCTORS
