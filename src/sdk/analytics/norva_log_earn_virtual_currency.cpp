/*
 * Supplies the event name and parameters for virtual currency that the player earns.
 */
#include "sdk/analytics/norva_log_earn_virtual_currency.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogEarnVirtualCurrency::EventName() const {
    return ToString(kernel::EventNameEnum::earn_virtual_currency);
}

std::vector<LogParameter> NorvaLogEarnVirtualCurrency::GetParameters() {
    std::vector<LogParameter> p;
    // All five parameters are added in this order with no check for unset values, so empty or zero
    // fields are sent too.
    p.emplace_back(kernel::ParameterEnum::virtual_currency_name, virtual_currency_name);
    p.emplace_back(kernel::ParameterEnum::value, value);
    p.emplace_back(kernel::ParameterEnum::placement, placement);
    p.emplace_back(kernel::ParameterEnum::item_type, item_type);
    p.emplace_back(kernel::ParameterEnum::item_id, item_id);
    return p;
}

}  // namespace Norva
