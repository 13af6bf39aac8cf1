/*
 * Flips the sound setting when an icon in the scene is tapped and keeps the icon's sprite in step
 * with it. A tap goes through SoundClick and then has the pause panel check its own sound state;
 * CheckSound works the other way, from the stored setting to the sprite and the audio mute.
 */
#include "screens/sound_topbar_listener.h"

#include "game/game_state.h"
#include "game/settings_general.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/tween.h"
#include "platform/engine/wiring_assert.h"
#include "screens/icon_tap.h"
#include "screens/main_audio.h"
#include "screens/main_ui_controller.h"
#include "screens/pause_ui_ctr.h"

namespace screens {

void Brava_SoundTopbarListener::OnMouseUpAsButton() {
    // A tap that Begin turns down changes neither setting nor sprite.
    if (!IconTap::Begin(transform(), onClick)) return;
    SoundClick();
    if (hub) hub->pause().CheckSound();
}

void Brava_SoundTopbarListener::SoundClick() {
    const bool on = Brava_PauseUICtr::ToggleSound();
    BP_ASSERT(soundRender, "Brava_SoundTopbarListener needs its soundRender set by the scene builder");
    soundRender->sprite = on ? soundOn : soundOff;
}

void Brava_SoundTopbarListener::CheckSound() {
    const bool on = game::Brava_SettingsGeneral::GetSound() == 1;
    BP_ASSERT(soundRender, "Brava_SoundTopbarListener needs its soundRender set by the scene builder");
    soundRender->sprite = on ? soundOn : soundOff;
    // The argument is the reverse of the setting: a stored 1 passes false, anything else passes
    // true.
    MainAudio::MuteSound(!on);
}

}  // namespace screens
