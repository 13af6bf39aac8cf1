/*
 * Builds the post_score event: score and level are added on each call, level even when it is
 * empty, and mode joins them only when it has text.
 */
#include "sdk/analytics/norva_log_post_score.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogPostScore::EventName() const { return ToString(kernel::EventNameEnum::post_score); }

std::vector<LogParameter> NorvaLogPostScore::GetParameters() {
    std::vector<LogParameter> p;
    p.emplace_back(kernel::ParameterEnum::score, score);
    p.emplace_back(kernel::ParameterEnum::level, level);
    if (!mode.empty()) p.emplace_back(kernel::ParameterEnum::mode, mode);
    return p;
}

}  // namespace Norva
