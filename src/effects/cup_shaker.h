/*
 * Declares a component that shakes one UI rectangle and returns it to the position it had in
 * Awake.
 */
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/routine.h"

namespace engine {
class RectTransform;
}

namespace effects {

// The trophy's wobble and hop, bound to a scene event.
class Brava_CupShaker : public engine::Component {
public:
    // When left null, Awake looks for one on the component's own object.
    engine::RectTransform* rec = nullptr;
    float duration = 0.4f, delay = 0.1f;
    float fromAngle = 12, toAngle = -12;
    // Number of swings; zero leaves just the hop.
    int timeShake = 2;
    float durationMove = 0.25f, waitMoveDown = 0.2f;
    float distanceMove = 20, scale = 1.2f;

    void Awake() override;
    void StartShake();

private:
    engine::Routine Wobble();
    engine::Routine Hop();
    engine::Routine Approach(engine::Vec2 toPos, float toScale);
    engine::Vec2 rest_{};
};

}  // namespace effects
