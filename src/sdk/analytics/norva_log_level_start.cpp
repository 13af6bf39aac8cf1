/*
 * Supplies the level_start event and can also record the level as a user property.
 */
#include "sdk/analytics/norva_log_level_start.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"
#include "sdk/remote_config/analytics_bridge.h"

namespace Norva {

std::string NorvaLogLevelStart::EventName() const { return ToString(kernel::EventNameEnum::level_start); }

std::vector<LogParameter> NorvaLogLevelStart::GetParameters() {
    std::vector<LogParameter> p;
    // Building the list has this side effect, so calling GetParameters twice sets the property
    // twice.
    if (setUserProperty)
        remote_config::AnalyticsBridge::SetUserProperty(ToString(kernel::UserPropertyName::level), level);
    p.emplace_back(kernel::ParameterEnum::level, level);
    if (!mode.empty()) p.emplace_back(kernel::ParameterEnum::mode, mode);
    return p;
}

}  // namespace Norva
