/*
 * Turns a click into a short press: Click starts the routine, which grows the button, runs the
 * action and shrinks it back. running_ is the gate between the two, set by Click and cleared when
 * the routine ends.
 */
#include "effects/on_click_canvas_button.h"

#include "effects/effect_sound_listener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace effects {

void OnClickCanvasButton::OnEnable() {
    // A press that was cut short never reaches its last line; without this the flag would stay set
    // and later clicks would be dropped.
    running_ = false;
    transform().SetLocalScale({1, 1, 1});
}

void OnClickCanvasButton::OnApplicationPause(bool) {
    // A press under way still runs its action: a tap just before the app
    // leaves is not lost.
    running_ = false;
    transform().SetLocalScale({1, 1, 1});
}

void OnClickCanvasButton::Click() {
    if (running_) return;
    running_ = true;
    StartRoutine(Press());
}

engine::Routine OnClickCanvasButton::Press() {
    const engine::Vec3 one{1, 1, 1};
    float t = 0;
    while (t < timeZoomOut) {
        transform().SetLocalScale(engine::Vec3::Lerp(one, scaleZoom, t / timeZoomOut));
        // Unscaled time keeps the button working while the game's time scale is 0.
        t += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame();
    }
    transform().SetLocalScale(scaleZoom);
    // The action waits for the zoom out, about 0.05 s by default, and the sound comes after it.
    if (onClick) onClick();
    Brava_EffectSoundListener::ButtonClick();
    t = 0;
    while (t < timeZoomIn) {
        transform().SetLocalScale(engine::Vec3::Lerp(scaleZoom, one, t / timeZoomIn));
        t += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame();
    }
    transform().SetLocalScale(one);
    running_ = false;
}

}  // namespace effects
