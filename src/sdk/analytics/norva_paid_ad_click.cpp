/*
 * Builds the paid_ad_click event from three parameters that are all added on each call.
 */
#include "sdk/analytics/norva_paid_ad_click.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaPaidAdClick::EventName() const { return ToString(kernel::EventNameEnum::paid_ad_click); }

std::vector<LogParameter> NorvaPaidAdClick::GetParameters() {
    std::vector<LogParameter> p;
    // A field left at its default is reported as "undefined", while a number outside the enum
    // gives empty text.
    p.emplace_back(kernel::ParameterEnum::ad_format, kernel::AdTypeLogName(ad_format));
    p.emplace_back(kernel::ParameterEnum::ad_placement, ad_placement);
    p.emplace_back(kernel::ParameterEnum::fb_instance_id, fb_instance_id);
    return p;
}

}  // namespace Norva
