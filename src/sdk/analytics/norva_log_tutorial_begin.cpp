/*
 * Builds the tutorial_begin event with placement as its one parameter, added without a check, so
 * the list has exactly one entry.
 */
#include "sdk/analytics/norva_log_tutorial_begin.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogTutorialBegin::EventName() const { return ToString(kernel::EventNameEnum::tutorial_begin); }

std::vector<LogParameter> NorvaLogTutorialBegin::GetParameters() {
    std::vector<LogParameter> p;
    p.emplace_back(kernel::ParameterEnum::placement, placement);
    return p;
}

}  // namespace Norva
