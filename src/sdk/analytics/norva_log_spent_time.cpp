/*
 * Builds the app_spent_time event from a placement and a duration in milliseconds.
 */
#include "sdk/analytics/norva_log_spent_time.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogSpentTime::EventName() const { return ToString(kernel::EventNameEnum::app_spent_time); }

std::vector<LogParameter> NorvaLogSpentTime::GetParameters() {
    std::vector<LogParameter> p;
    p.emplace_back(kernel::ParameterEnum::placement, placement);
    // The constructor gets a float, which cannot hold every whole number above 16777216: 16777217
    // would become 16777216, hence the replacement of Param below.
    LogParameter t(kernel::ParameterEnum::time_msec, static_cast<float>(time_msec));
    // Sent as a double so long spans keep every millisecond.
    t.Param = firebase::AnalyticsParameter(t.stringKey, static_cast<double>(time_msec));
    p.push_back(std::move(t));
    return p;
}

}  // namespace Norva
