/*
 * Opens and closes the home panel and reports both moves to the screen flow. With a hub the panel
 * fades; without one its object is switched at once. Both directions share isFading, so neither
 * can start until the other's fade has called OffFading.
 */
#include "screens/home_ui_ctr.h"

#include "effects/fader_controller.h"
#include "game/game_state.h"
#include "game/screen_flow.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"
#include "screens/main_ui_controller.h"

namespace screens {
namespace {
using game::Brava_GameState;
using State = Brava_GameState::State;
}  // namespace

void Brava_HomeUICtr::ShowHome() {
    if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial) return;
    if (Brava_GameState::state == State::Waiting || isFading) return;
    // Set before the fade is started: the no-hub branch clears it within this same call, and
    // setting it afterwards would block both methods for good.
    isFading = true;
    if (hub) {
        hub->fader().FadeInPanelFix(group, [this] { OffFading(); });
    } else {
        BP_ASSERT(group, "Brava_HomeUICtr needs its group set by the scene builder");
        group->gameObject()->SetActive(true);
        OffFading();
    }
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::HomeShown);
}

void Brava_HomeUICtr::HideHome() {
    if (isFading) return;
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::HomeLeft);
    isFading = true;
    if (hub) {
        hub->fader().FadeOutPanelFix(group, [this] { OffFading(); });
    } else {
        BP_ASSERT(group, "Brava_HomeUICtr needs its group set by the scene builder");
        group->gameObject()->SetActive(false);
        OffFading();
    }
}

}  // namespace screens
