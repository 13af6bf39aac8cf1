/*
 * Builds the tutorial_complete event; placement is its one parameter and is added whatever it
 * holds, so the list is never empty.
 */
#include "sdk/analytics/norva_log_tutorial_complete.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogTutorialComplete::EventName() const { return ToString(kernel::EventNameEnum::tutorial_complete); }

std::vector<LogParameter> NorvaLogTutorialComplete::GetParameters() {
    std::vector<LogParameter> p;
    p.emplace_back(kernel::ParameterEnum::placement, placement);
    return p;
}

}  // namespace Norva
