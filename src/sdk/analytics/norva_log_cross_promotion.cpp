/*
 * Supplies the name of the cross promotion event, which adds no parameters of its own.
 */
#include "sdk/analytics/norva_log_cross_promotion.h"

#include "sdk/kernel/event_name_enum.h"

namespace Norva {

std::string NorvaLogCrossPromotion::EventName() const { return ToString(kernel::EventNameEnum::cross_pro); }

std::vector<LogParameter> NorvaLogCrossPromotion::GetParameters() {
    std::vector<LogParameter> p;
    return p;
}

}  // namespace Norva
