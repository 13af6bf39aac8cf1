/*
 * Supplies the event name and the single parameter of the shop click event.
 */
#include "sdk/analytics/norva_log_click_shop.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogClickShop::EventName() const { return ToString(kernel::EventNameEnum::click_shop); }

std::vector<LogParameter> NorvaLogClickShop::GetParameters() {
    std::vector<LogParameter> p;
    // Added without a check, so an empty action is still sent.
    p.emplace_back(kernel::ParameterEnum::action, action);
    return p;
}

}  // namespace Norva
