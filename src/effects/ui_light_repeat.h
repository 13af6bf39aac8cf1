#pragma once
#include "platform/engine/component.h"

namespace engine {
class UIImage;
}

namespace effects {

// A pulsing light on a UI image: back and forth between two alphas.
class UILightRepeat : public engine::Component {
public:
    float duration = 1, delayStart = 0, waitDelay = 0;
    float fromAlpha = 0.3f, toAlpha = 1;
    engine::UIImage* image = nullptr;
    bool loop = true;
    void OnEnable() override;
};

}  // namespace effects
