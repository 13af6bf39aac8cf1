/*
 * Runs two routines side by side on one UI rectangle: one swings its z angle, the other lifts and
 * enlarges it and then brings it back. They write different properties, so they don't disturb each
 * other. Awake has to store the resting position before StartShake uses it.
 */
#include "effects/cup_shaker.h"

#include "effects/effect_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"

namespace effects {

void Brava_CupShaker::Awake() {
    if (!rec) rec = gameObject()->GetComponent<engine::RectTransform>();
    BP_ASSERT(rec, "Brava_CupShaker needs its rec set, or a RectTransform on its object");
    rest_ = rec->anchoredPosition;
}

void Brava_CupShaker::StartShake() {
    BP_ASSERT(rec, "Brava_CupShaker needs its rec set, or a RectTransform on its object");
    // A shake cut off halfway leaves the rectangle tilted, raised and enlarged, so everything is
    // put back before the new one starts.
    StopAllRoutines();
    engine::Transform& t = rec->gameObject()->transform();
    t.SetLocalEulerAngles({0, 0, 0});
    rec->anchoredPosition = rest_;
    t.SetLocalScale({1, 1, 0});
    StartRoutine(Wobble());
    StartRoutine(Hop());
}

engine::Routine Brava_CupShaker::Wobble() {
    engine::GameObject* obj = rec->gameObject();
    for (int i = 0; i < timeShake; ++i) {
        const engine::Vec3 e = obj->transform().localEulerAngles();
        // With the defaults z reaches 12 in 0.1 s, -12 in 0.2 s and 0 in 0.1 s: the middle swing
        // is twice as wide and gets twice the time.
        co_await Brava_EffectController::RotateLocalZTrs(obj, {e.x, e.y, fromAngle}, duration / 4);
        co_await Brava_EffectController::RotateLocalZTrs(obj, {e.x, e.y, toAngle}, duration / 2);
        co_await Brava_EffectController::RotateLocalZTrs(obj, {e.x, e.y, 0}, duration / 4);
        co_await engine::Wait(delay);
    }
}

engine::Routine Brava_CupShaker::Approach(engine::Vec2 toPos, float toScale) {
    engine::Transform& t = rec->gameObject()->transform();
    float time = 0;
    while (time < durationMove) {
        time += engine::Time::deltaTime();
        const float k = engine::Clamp01(durationMove > 0 ? time / durationMove : 1);
        // Blends from the current position, not the first one, so it closes in faster than a
        // straight line.
        rec->anchoredPosition = rec->anchoredPosition + (toPos - rec->anchoredPosition) * k;
        const engine::Vec3 s = t.localScale();
        t.SetLocalScale(engine::Vec3::Lerp(s, {toScale, toScale, 0}, k));
        co_await engine::NextFrame();
    }
    rec->anchoredPosition = toPos;
    t.SetLocalScale({toScale, toScale, 0});
}

engine::Routine Brava_CupShaker::Hop() {
    co_await Approach({rest_.x, rest_.y + distanceMove}, scale);
    co_await engine::Wait(waitMoveDown);
    co_await Approach(rest_, 1);
}

}  // namespace effects
