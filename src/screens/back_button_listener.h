#pragma once
#include "platform/engine/component.h"

namespace screens {

class Brava_MainUIController;

// The device back key, acted on by the screen state.
class Brava_BackButtonListener : public engine::Component {
public:
    // The screen hub of the scene; set by the scene builder.
    Brava_MainUIController* hub = nullptr;
    float time = -1;

    void Update() override;
    void HomeBack();
    void IngameBack();
    void GameOverBack();
    void PauseBack();
    void MoreAppBack() {}
};

}  // namespace screens
