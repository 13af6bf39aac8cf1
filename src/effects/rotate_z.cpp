/*
 * Turns an object at a steady rate about the axis that Axis() picks.
 */
#include "effects/rotate_z.h"

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace effects {

void RotateZ::OnEnable() {
    if (randomDirect) direct_ = engine::Random::Range(0.0f, 1.0f) > 0.5f ? -1 : 1;
}

void RotateZ::Update() {
    engine::Vec3 e = transform().localEulerAngles();
    // A direction of 1 lowers the angle: at speed 90 and a 0.02 s frame the step is -1.8 degrees,
    // or +1.8 when direct_ is -1.
    const float step = -(engine::Time::deltaTime() * speed * static_cast<float>(direct_));
    if (Axis() == 2)
        e.z += step;
    else
        e.y += step;
    transform().SetLocalEulerAngles(e);
}

}  // namespace effects
