/*
 * Supplies the event name and the single parameter of the icon shortcut event.
 */
#include "sdk/analytics/norva_log_click_icon_shortcut.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogClickIconShortcut::EventName() const {
    return ToString(kernel::EventNameEnum::click_icon_shortcut);
}

std::vector<LogParameter> NorvaLogClickIconShortcut::GetParameters() {
    std::vector<LogParameter> p;
    // Added even when the text is empty, so the list never comes back empty.
    p.emplace_back(kernel::ParameterEnum::shortcut, shortcut);
    return p;
}

}  // namespace Norva
