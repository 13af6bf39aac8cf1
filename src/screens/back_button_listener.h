#pragma once
#include "platform/engine/component.h"

namespace screens {

// The device back key, acted on by the screen state.
class Brava_BackButtonListener : public engine::Component {
public:
    float time = -1;

    void Update() override;
    void HomeBack();
    void IngameBack();
    void GameOverBack();
    void PauseBack();
    void MoreAppBack() {}
};

}  // namespace screens
