#pragma once
#include <climits>
#include <string>
#include <vector>

#include "sdk/kernel/log_parameter.h"

namespace Norva {

// An int field that was never given a value is left out of the event.
inline constexpr int kUnsetInt = INT_MIN;

// One analytics event object: the caller fills the public fields and posts.
class BaseNorvaAnalyticLog {
public:
    virtual ~BaseNorvaAnalyticLog() = default;

    // The event's own parameters, in their fixed order. Building them may set
    // user properties or store the last screen; that happens even when the
    // event cannot be sent.
    virtual std::vector<LogParameter> GetParameters() = 0;
    virtual std::string EventName() const = 0;

    // Parameters sent after the event's own; returns this object.
    BaseNorvaAnalyticLog& SetExtraParameter(std::vector<LogParameter> extra);

    // Sends the event to analytics (once the first remote-config fetch of the
    // run has succeeded, otherwise only a log line) and, when `logAf`, the
    // same list as a text map to attribution under the same name.
    void Post(bool logAf);

    std::vector<LogParameter> _extra;

protected:
    BaseNorvaAnalyticLog() = default;
    BaseNorvaAnalyticLog(const BaseNorvaAnalyticLog&) = default;
    BaseNorvaAnalyticLog& operator=(const BaseNorvaAnalyticLog&) = default;
};

}  // namespace Norva
