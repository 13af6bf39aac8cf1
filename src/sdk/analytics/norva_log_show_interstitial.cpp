/*
 * Builds the show_interstitial event, whose parameters keep a fixed order: placement first, even
 * when empty, then level and mode, each appended only if it was filled in.
 */
#include "sdk/analytics/norva_log_show_interstitial.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogShowInterstitial::EventName() const { return ToString(kernel::EventNameEnum::show_interstitial); }

std::vector<LogParameter> NorvaLogShowInterstitial::GetParameters() {
    std::vector<LogParameter> p;
    p.emplace_back(kernel::ParameterEnum::placement, placement);
    if (level != kUnsetInt) p.emplace_back(kernel::ParameterEnum::level, level);
    if (!mode.empty()) p.emplace_back(kernel::ParameterEnum::mode, mode);
    return p;
}

}  // namespace Norva
