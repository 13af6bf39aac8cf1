#include "sdk/analytics/norva_paid_ad_click.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaPaidAdClick::EventName() const { return ToString(EventNameEnum::paid_ad_click); }

std::vector<LogParameter> NorvaPaidAdClick::GetParameters() {
    std::vector<LogParameter> p;
    p.emplace_back(ParameterEnum::ad_format, AdTypeLogName(ad_format));
    p.emplace_back(ParameterEnum::ad_placement, ad_placement);
    p.emplace_back(ParameterEnum::fb_instance_id, fb_instance_id);
    return p;
}

}  // namespace Norva
