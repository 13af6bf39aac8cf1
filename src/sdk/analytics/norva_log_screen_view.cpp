/*
 * Builds the screen_view event, and building it has side effects: GetParameters also writes the
 * stored last screen and sets the last_screen user property, so each call repeats them.
 */
#include "sdk/analytics/norva_log_screen_view.h"

#include "platform/engine/player_prefs.h"
#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"
#include "sdk/remote_config/analytics_bridge.h"

namespace Norva {

std::string NorvaLogScreenView::EventName() const { return ToString(kernel::EventNameEnum::screen_view); }

std::vector<LogParameter> NorvaLogScreenView::GetParameters() {
    std::vector<LogParameter> p;
    if (saveLastScreen) {
        engine::PlayerPrefs::SetString(kLastScreenKey, screen_name);
        engine::PlayerPrefs::SetString(kLastScreenClassKey, screen_class);
    }
    // Runs even when saveLastScreen is false; the flag guards only the two stored keys.
    remote_config::AnalyticsBridge::SetUserProperty(ToString(kernel::UserPropertyName::last_screen), screen_name);
    p.emplace_back(kernel::ParameterEnum::screen_name, screen_name);
    if (!screen_class.empty()) p.emplace_back(kernel::ParameterEnum::screen_class, screen_class);
    return p;
}

}  // namespace Norva
