/*
 * Builds the use_booster event: name and level are added whatever they hold, while an empty mode
 * is dropped, which leaves two or three parameters.
 */
#include "sdk/analytics/norva_log_use_booster.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogUseBooster::EventName() const { return ToString(kernel::EventNameEnum::use_booster); }

std::vector<LogParameter> NorvaLogUseBooster::GetParameters() {
    std::vector<LogParameter> p;
    p.emplace_back(kernel::ParameterEnum::name, name);
    p.emplace_back(kernel::ParameterEnum::level, level);
    if (!mode.empty()) p.emplace_back(kernel::ParameterEnum::mode, mode);
    return p;
}

}  // namespace Norva
