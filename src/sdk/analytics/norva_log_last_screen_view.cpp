/*
 * Rebuilds a screen_view event from the screen name and class kept in PlayerPrefs.
 */
#include "sdk/analytics/norva_log_last_screen_view.h"

#include "platform/engine/player_prefs.h"
#include "sdk/analytics/norva_log_screen_view.h"
#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"
#include "sdk/remote_config/analytics_bridge.h"

namespace Norva {

std::string NorvaLogLastScreenView::EventName() const { return ToString(kernel::EventNameEnum::screen_view); }

// Not a plain getter: each call also sets the last_screen user property to the stored name.
std::vector<LogParameter> NorvaLogLastScreenView::GetParameters() {
    std::vector<LogParameter> p;
    const std::string screen = engine::PlayerPrefs::GetString(NorvaLogScreenView::kLastScreenKey, "");
    const std::string screenClass = engine::PlayerPrefs::GetString(NorvaLogScreenView::kLastScreenClassKey, "");
    remote_config::AnalyticsBridge::SetUserProperty(ToString(kernel::UserPropertyName::last_screen), screen);
    p.emplace_back(kernel::ParameterEnum::screen_name, screen);
    // A missing class is left out, but screen_name is sent even when nothing was stored and it is
    // empty.
    if (!screenClass.empty()) p.emplace_back(kernel::ParameterEnum::screen_class, screenClass);
    return p;
}

}  // namespace Norva
