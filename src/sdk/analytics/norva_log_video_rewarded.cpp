/*
 * Builds the video_rewarded event, adding placement every time and level and mode only when set,
 * so the list holds one to three parameters in that order.
 */
#include "sdk/analytics/norva_log_video_rewarded.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogVideoRewarded::EventName() const { return ToString(kernel::EventNameEnum::video_rewarded); }

std::vector<LogParameter> NorvaLogVideoRewarded::GetParameters() {
    std::vector<LogParameter> p;
    p.emplace_back(kernel::ParameterEnum::placement, placement);
    if (level != kUnsetInt) p.emplace_back(kernel::ParameterEnum::level, level);
    if (!mode.empty()) p.emplace_back(kernel::ParameterEnum::mode, mode);
    return p;
}

}  // namespace Norva
