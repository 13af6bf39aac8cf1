/*
 * Plays a grow-and-return pulse between two sizes fixed in Awake. OnChange restarts the pulse, and
 * Pulse awaits Approach once for each direction.
 */
#include "effects/on_change_scale.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace effects {

void OnChangeScale::Awake() {
    rest_ = transform().localScale();
    // Worked out once, so changing f later has no effect on the pulse.
    big_ = rest_ * f;
}

void OnChangeScale::OnEnable() {
    transform().SetLocalScale(rest_);
    running_ = false;
}

void OnChangeScale::OnChange() {
    // Two pulses would fight over the scale. The new one starts from the present size but aims at
    // big_, so quick repeats do not add up.
    StopRoutine(pulse_);
    running_ = true;
    pulse_ = StartRoutine(Pulse());
}

engine::Routine OnChangeScale::Approach(engine::Vec3 to) {
    float t = 0;
    while (t < duration) {
        t += engine::Time::deltaTime();
        const float k = engine::Clamp01(duration > 0 ? t / duration : 1);
        const engine::Vec3 s = transform().localScale();
        // k is applied to what is left of the way, so the move is fast early on. From 1 to 1.2 in
        // four equal steps: 1.05, 1.125, 1.181, 1.2.
        transform().SetLocalScale(s + (to - s) * k);
        co_await engine::NextFrame();
    }
    transform().SetLocalScale(to);
}

engine::Routine OnChangeScale::Pulse() {
    co_await Approach(big_);
    co_await Approach(rest_);
    running_ = false;
}

}  // namespace effects
