#pragma once
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

namespace effects {

// The pulse of a more-apps icon with its install badge.
class Brava_IconEffCtr : public engine::Component {
public:
    float fromAlpha = 0.6f, toAlpha = 1;
    engine::UIImage* image = nullptr;
    bool loop = true;
    float duration = 0.5f, delayStart = 0, waitDelay = 1;
    int numberFade = 1;
    engine::GameObject* download = nullptr;
    float fromScale = 1, toScale = 1.15f;

    void OnEnable() override;

private:
    engine::Routine Pulse();
};

}  // namespace effects
