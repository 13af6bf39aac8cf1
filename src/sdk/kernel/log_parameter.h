#pragma once
#include <optional>
#include <string>

#include "platform/firebase/analytics_parameter.h"
#include "sdk/kernel/parameter_enum.h"

namespace kernel {

// Which value field of a parameter is used.
enum class ParamType { BooleanType = 0, StringType = 1, IntType = 2, FloatType = 3 };

namespace log_parameter_detail {
// The analytics parameter for a key and the value field `type` selects; a
// type outside the enumeration is the caller's mistake and stops the program.
firebase::AnalyticsParameter BuildParam(const std::string& key, ParamType type, const std::string& stringValue,
                                        bool boolValue, int intValue, float floatValue);
}  // namespace log_parameter_detail

// One analytics parameter as the front end and the kernel shortcuts take it:
// a key, a typed value, and the analytics parameter built from them at once.
class LogParameter {
public:
    std::string stringKey;
    ParamType type = ParamType::StringType;
    std::string stringValue;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    int order = 0;  // kept for callers; sending ignores it
    // Empty only in a parameter made without a value.
    std::optional<firebase::AnalyticsParameter> Param;

    LogParameter() = default;
    LogParameter(std::string key, std::string value, int order = 0);
    LogParameter(std::string key, const char* value, int order = 0);
    LogParameter(std::string key, bool value, int order = 0);
    LogParameter(std::string key, int value, int order = 0);
    LogParameter(std::string key, float value, int order = 0);
    LogParameter(ParameterEnum key, std::string value, int order = 0);
    LogParameter(ParameterEnum key, const char* value, int order = 0);
    LogParameter(ParameterEnum key, bool value, int order = 0);
    LogParameter(ParameterEnum key, int value, int order = 0);
    LogParameter(ParameterEnum key, float value, int order = 0);
};

}  // namespace kernel

// The event objects' own record, in the analytics namespace.
namespace Norva {

using kernel::ParamType;

// The same record for the event objects; it can also be built from every
// field at once (used when copying a front-end parameter over).
class LogParameter : public kernel::LogParameter {
public:
    using kernel::LogParameter::LogParameter;
    LogParameter() = default;
    LogParameter(std::string key, ParamType type, std::string stringValue, bool boolValue, int intValue,
                 float floatValue, int order);
};

}  // namespace Norva
