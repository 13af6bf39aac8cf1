/*
 * Turns a press of the device back key into the action that fits the current screen, at most one
 * per 0.2 seconds.
 */
#include "screens/back_button_listener.h"

#include "game/game_state.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "screens/lost_ui_ctr.h"
#include "screens/main_ui_controller.h"
#include "screens/pause_ui_ctr.h"

namespace screens {

void Brava_BackButtonListener::Update() {
    if (!engine::Input::GetBackKeyDown()) return;
    const float now = engine::Time::time();
    // The gap is measured from the last accepted press, as a refused one leaves `time` alone:
    // after a press at 1.00, one at 1.15 is dropped and one at 1.25 acts. The initial -1 lets a
    // press at time 0 through.
    if (!(now - time > 0.2f)) return;
    using State = game::Brava_GameState::State;
    switch (game::Brava_GameState::state) {
        case State::Home: HomeBack(); break;
        case State::Ingame: IngameBack(); break;
        case State::GameOver: GameOverBack(); break;
        case State::Pause: PauseBack(); break;
        case State::MoreApp: MoreAppBack(); break;
        default: break;
    }
    time = now;
}

void Brava_BackButtonListener::HomeBack() { engine::Application::Quit(); }

void Brava_BackButtonListener::IngameBack() {
    if (hub) hub->pause().PauseGame();
}

void Brava_BackButtonListener::GameOverBack() {
    if (hub) hub->lost().TryAgainButton();
}

void Brava_BackButtonListener::PauseBack() {
    if (hub) hub->pause().UnPause();
}

}  // namespace screens
