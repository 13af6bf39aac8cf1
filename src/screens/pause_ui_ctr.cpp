/*
 * Drives the pause panel: opening, closing, restarting, going home and switching sound. Opening
 * and closing report to ScreenFlow and fade the panel through the hub's fader, with isFading set
 * until the fade's callback clears it, so further taps are ignored meanwhile. Restart has its own
 * flag and reaches the new game through MidleTryAgain. The sound switch lives in the settings; the
 * icon and the mute state are derived from it.
 */
#include "screens/pause_ui_ctr.h"

#include <climits>

#include "effects/fader_controller.h"
#include "game/game_state.h"
#include "game/main_game_controller.h"
#include "game/rules/fire_base_controller2.h"
#include "game/screen_flow.h"
#include "game/settings_general.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"
#include "screens/home_ui_ctr.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/main_audio.h"
#include "screens/main_ui_controller.h"
#include "screens/popup_rate_ui_ctr.h"
#include "screens/screen_sdk.h"
#include "screens/sound_topbar_listener.h"
#include "screens/time_controller.h"

namespace screens {
namespace {
using game::Brava_GameState;
using State = Brava_GameState::State;
// Null without a hub, in which case callers finish their step directly instead of waiting for a
// fade.
effects::Brava_FaderController* Fader(Brava_MainUIController* hub) {
    return hub ? &hub->fader() : nullptr;
}
}  // namespace

void Brava_PauseUICtr::PreLoad() { CheckSound(); }

void Brava_PauseUICtr::Reset() { SetActive(false); }

void Brava_PauseUICtr::SetActive(bool active) {
    BP_ASSERT(group, "Brava_PauseUICtr needs its group set by the scene builder");
    group->gameObject()->SetActive(active);
}

// Brings the icon and the mute state in line with the stored setting without changing it; a stored
// value other than 1 counts as off.
void Brava_PauseUICtr::CheckSound() {
    const bool on = game::Brava_SettingsGeneral::GetSound() == 1;
    BP_ASSERT(soundIgame, "Brava_PauseUICtr needs its soundIgame set by the scene builder");
    soundIgame->sprite = on ? soundOn : soundOff;
    MainAudio::MuteSound(!on);
}

// The mute state changes before the click is requested in both directions, so the click plays
// under the new setting.
bool Brava_PauseUICtr::ToggleSound() {
    if (game::Brava_SettingsGeneral::GetSound() == 1) {
        game::Brava_SettingsGeneral::SetSound(0);
        MainAudio::MuteSound(true);
        MainAudio::Play(TypeAudio::SoundClick);
        return false;
    }
    game::Brava_SettingsGeneral::SetSound(1);
    MainAudio::MuteSound(false);
    MainAudio::Play(TypeAudio::SoundClick);
    return true;
}

void Brava_PauseUICtr::PauseGame() {
    if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial) return;
    if (Brava_GameState::state == State::Waiting || isFading) return;
    // The home panel lets taps through to the header and the icons under it;
    // pausing from there would leave home on screen over a paused game.
    if (Brava_GameState::state == State::Home) return;
    // Set before the fade is requested: the callback clears it, and setting it afterwards could
    // leave it stuck if the callback had already run.
    isFading = true;
    if (auto* f = Fader(hub))
        f->FadeInPanelFix(group, [this] { OffFading(); });
    else
        OffFading();
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::Paused);
    MainAudio::Play(TypeAudio::SoundClick);
}

void Brava_PauseUICtr::UnPause() {
    if (isFading) return;
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::Resumed);
    isFading = true;
    if (auto* f = Fader(hub))
        f->FadeOutPanelFix(group, [this] { OffFading(); });
    else {
        // Without a fader nothing else would hide the panel, so it is switched off here.
        SetActive(false);
        OffFading();
    }
}

void Brava_PauseUICtr::SoundClick() {
    const bool on = ToggleSound();
    BP_ASSERT(soundIgame, "Brava_PauseUICtr needs its soundIgame set by the scene builder");
    soundIgame->sprite = on ? soundOn : soundOff;
    // The separate sound icon shows the same setting and has to be refreshed along with this one.
    if (hub) hub->soundIcon().CheckSound();
}

void Brava_PauseUICtr::Restart() {
    // One restart per covered screen: the fade takes a moment and the
    // button stays under the finger meanwhile.
    if (restartPending_) return;
    // Raised before the ad and the fade, and lowered again in MidleTryAgain, so repeated taps in
    // between neither log nor request another restart.
    restartPending_ = true;
    if (hub) hub->timer().LogDurationPlay("retry");
    Brava_ScreenSdk::ShowInterstitial("RePlay", false, INT_MAX);
    if (auto* f = Fader(hub))
        f->Fade([this] { MidleTryAgain(); });
    else
        MidleTryAgain();
}

void Brava_PauseUICtr::MidleTryAgain() {
    // Cleared before the new game begins, so the button works again the next time the panel is
    // opened.
    restartPending_ = false;
    if (hub) hub->NewGame(true);
}

// Shares isFading with PauseGame and UnPause, so a tap during their fades does nothing. Home is
// shown right after the fade-out is requested, not from its callback.
void Brava_PauseUICtr::HomeBtn() {
    if (isFading) return;
    isFading = true;
    if (auto* f = Fader(hub))
        f->FadeOutPanelFix(group, [this] { OffFading(); });
    else {
        SetActive(false);
        OffFading();
    }
    if (hub) hub->home().ShowHome();
}

void Brava_PauseUICtr::Exit() { engine::Application::Quit(); }

void Brava_PauseUICtr::RateClick() { engine::Application::OpenURL(Brava_PopupRateUICtr::GetRateLink()); }

void Brava_PauseUICtr::PrivacyPolicy() {
    engine::Application::OpenURL(game::FireBaseController2::url_privacy_policy_value);
}

}  // namespace screens
