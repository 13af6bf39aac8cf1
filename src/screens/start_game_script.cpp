/*
 * Leaves the home panel for the game when empty space is tapped, and opens the developer's store
 * page on request. Update filters the taps, StartPlayGame adds the click sound, and Middle reports
 * the change to the screen flow before it swaps the panels.
 */
#include "screens/start_game_script.h"

#include "effects/fader_controller.h"
#include "game/game_state.h"
#include "game/screen_flow.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/main_audio.h"
#include "screens/main_ui_controller.h"

namespace screens {

std::string Brava_StartGameScript::DeveloperLink(const std::string& id) {
    // The id is appended as it stands, so it must already be URL-encoded, with "+" for a space.
    return "https://play.google.com/store/apps/developer?id=" + id;
}

void Brava_StartGameScript::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (game::Brava_GameState::state != game::Brava_GameState::State::Home) return;
    // A tap on a button belongs to that button; without this check it would start the game as
    // well.
    if (engine::Input::IsPointerOverUI()) return;
    StartPlayGame();
}

void Brava_StartGameScript::StartPlayGame() {
    MainAudio::Play(TypeAudio::SoundClick);
    Middle();
}

void Brava_StartGameScript::Middle() {
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::HomeLeft);
    if (hub) {
        hub->fader().SwichPanel(group, hub->header().group);
    } else {
        // Without a hub there is no fader to run the switch, so the panel is hidden at once.
        BP_ASSERT(group, "Brava_StartGameScript needs its group set by the scene builder");
        group->gameObject()->SetActive(false);
    }
}

void Brava_StartGameScript::MoreClick() { engine::Application::OpenURL(DeveloperLink(developerId)); }

void Brava_StartGameScript::SetActive(bool active) {
    BP_ASSERT(group, "Brava_StartGameScript needs its group set by the scene builder");
    group->gameObject()->SetActive(active);
}

}  // namespace screens
