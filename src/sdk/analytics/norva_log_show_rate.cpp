/*
 * Builds the show_rate event from who opened the popup and the wire text of the action.
 */
#include "sdk/analytics/norva_log_show_rate.h"

#include "sdk/kernel/enum_names.h"
#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

namespace {
// Indexed by the number of RateAction, so the two orders must change together: star_5 is 4 and
// reads "5_star", star_4 is 5 and reads "4_star".
const char* const kActionTexts[] = {"open", "0_star", "rate_now", "other_star", "5_star", "4_star", "close"};
}  // namespace

std::string NorvaLogShowRate::ActionText(RateAction action) {
    return kernel::analytics_detail::NameAt(kActionTexts, static_cast<int>(action));
}

std::string NorvaLogShowRate::EventName() const { return ToString(kernel::EventNameEnum::show_rate); }

std::vector<LogParameter> NorvaLogShowRate::GetParameters() {
    std::vector<LogParameter> p;
    p.emplace_back(kernel::ParameterEnum::open_by, open_by);
    p.emplace_back(kernel::ParameterEnum::action, ActionText(action));
    return p;
}

}  // namespace Norva
