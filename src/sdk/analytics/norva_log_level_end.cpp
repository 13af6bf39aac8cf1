/*
 * Supplies the level_end event, whose parameter list varies with the outcome and with which
 * optional fields were set.
 */
#include "sdk/analytics/norva_log_level_end.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogLevelEnd::EventName() const { return ToString(kernel::EventNameEnum::level_end); }

std::vector<LogParameter> NorvaLogLevelEnd::GetParameters() {
    std::vector<LogParameter> p;
    p.emplace_back(kernel::ParameterEnum::level, level);
    if (!mode.empty()) p.emplace_back(kernel::ParameterEnum::mode, mode);
    // These counters are sent even when they are zero.
    p.emplace_back(kernel::ParameterEnum::use_booster_count, use_booster_count);
    p.emplace_back(kernel::ParameterEnum::play_time, play_time);
    p.emplace_back(kernel::ParameterEnum::move_count, move_count);
    // Compared with the unset marker and not with zero, so a real score of 0 is still reported.
    if (score != kUnsetInt) p.emplace_back(kernel::ParameterEnum::score, score);
    if (highest_score != kUnsetInt) p.emplace_back(kernel::ParameterEnum::highest_score, highest_score);
    // Lower-case flags here, unlike the "True"/"False" of boolean parameters.
    p.emplace_back(kernel::ParameterEnum::success, success ? "true" : "false");
    p.emplace_back(kernel::ParameterEnum::is_first_play, is_first_play ? "true" : "false");
    // On a loss the cause is sent even if it is empty.
    if (!success) p.emplace_back(kernel::ParameterEnum::lose_cause, lose_cause);
    return p;
}

}  // namespace Norva
