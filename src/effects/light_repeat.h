#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/routine.h"

namespace engine {
class SpriteRenderer;
class UIImage;
}  // namespace engine

namespace effects {

// One leg-and-swap alpha pulse shared by the sprite and UI variants.
engine::Routine AlphaPulse(float& duration, float& delayStart, float& waitDelay, float& fromAlpha, float& toAlpha,
                           bool& loop, engine::Color* color);

// A pulsing light on a world sprite: back and forth between two alphas.
class LightRepeat : public engine::Component {
public:
    float duration = 1, delayStart = 0, waitDelay = 0;
    float fromAlpha = 0.3f, toAlpha = 1;
    engine::SpriteRenderer* image = nullptr;
    bool loop = true;
    void OnEnable() override;
};

}  // namespace effects
