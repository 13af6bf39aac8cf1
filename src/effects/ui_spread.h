/*
 * Declares a scale-and-fade effect that is driven each frame and can be stopped or restarted.
 */
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math_types.h"

namespace engine {
class UIGraphic;
}

namespace effects {

// A spreading ring: grows and fades, optionally back and forth.
class UISpread : public engine::Component {
public:
    float Duration = 0.6f;
    float delayStart = 0;
    float fromScale = 1, toScale = 1.5f;
    float fromOpacity = 1, toOpacity = 0;
    bool repeating = false;
    bool enableAnimating = true;

    void Start() override;
    void Update() override;
    void Reset();
    // Freezes the ring where it is. Setting enableAnimating again carries on from there, while
    // Reset starts over.
    void StopAction() { enableAnimating = false; }
    bool done() const { return time_ >= Duration; }

private:
    engine::UIGraphic* graphic_ = nullptr;
    float time_ = 0;
    bool started_ = false;
    // The ends of the present leg; swapping these leaves fromScale and toScale as set.
    engine::Vec3 scale1_{1, 1, 1}, scale2_{1, 1, 1};
    void Begin();
};

}  // namespace effects
