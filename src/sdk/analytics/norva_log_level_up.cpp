/*
 * Supplies the level_up event with the level and, if set, the character.
 */
#include "sdk/analytics/norva_log_level_up.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogLevelUp::EventName() const { return ToString(kernel::EventNameEnum::level_up); }

std::vector<LogParameter> NorvaLogLevelUp::GetParameters() {
    std::vector<LogParameter> p;
    // The level is added even when empty; only the character is optional.
    p.emplace_back(kernel::ParameterEnum::level, level);
    if (!character.empty()) p.emplace_back(kernel::ParameterEnum::character, character);
    return p;
}

}  // namespace Norva
