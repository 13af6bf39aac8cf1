/*
 * Repeats a wobble about Z from a loop started on enable. The other methods never touch that loop:
 * they change running_ or the settings, which it reads as it goes. Start saves the settings so
 * that Reset can bring them back.
 */
#include "effects/ui_shaker.h"

#include "effects/effect_controller.h"
#include "platform/engine/game_object.h"

namespace effects {

void UIShaker::Awake() { running_ = true; }

void UIShaker::Start() {
    if (duration == 0) return;
    preDelay0_ = preDelay;
    duration0_ = duration;
    delay0_ = delay;
    fromAngle0_ = fromAngle;
    toAngle0_ = toAngle;
    copied_ = true;
}

void UIShaker::OnEnable() {
    transform().SetLocalEulerAngles({0, 0, 0});
    StartRoutine(Run());
}

void UIShaker::ShakeVibrate(float newDuration, float newFromAngle, float newToAngle) {
    duration = newDuration;
    fromAngle = newFromAngle;
    toAngle = newToAngle;
    // With no delay the wobbles follow one another a frame apart until Reset; call this after
    // Start, or the saved values will be these.
    delay = 0;
}

void UIShaker::Reset() {
    if (copied_) {
        preDelay = preDelay0_;
        duration = duration0_;
        delay = delay0_;
        fromAngle = fromAngle0_;
        toAngle = toAngle0_;
    }
    running_ = true;
}

engine::Routine UIShaker::Run() {
    if (preDelay > 0) co_await engine::Wait(preDelay);
    engine::GameObject* obj = gameObject();
    while (true) {
        // Tested between wobbles, so a pause lets the present one finish.
        if (running_) {
            const engine::Vec3 e = obj->transform().localEulerAngles();
            // A quarter, a half and a quarter of the duration: 0.4 s with angles 10 and -10 gives
            // 0.1, 0.2 and 0.1 s for 10, 20 and 10 degrees, an even pace.
            co_await Brava_EffectController::RotateLocalZTrs(obj, {e.x, e.y, fromAngle}, duration / 4);
            co_await Brava_EffectController::RotateLocalZTrs(obj, {e.x, e.y, toAngle}, duration / 2);
            co_await Brava_EffectController::RotateLocalZTrs(obj, {e.x, e.y, 0}, duration / 4);
        }
        // Never spin in one frame, even with no delay and no wobble.
        if (delay > 0)
            co_await engine::Wait(delay);
        else
            co_await engine::NextFrame();
    }
}

}  // namespace effects
