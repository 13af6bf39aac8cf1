#pragma once
#include "platform/engine/component.h"

namespace screens {

class Brava_MainUIController;

// The tappable pause icon in the game scene.
class Brava_PauseGameListener : public engine::Component {
public:
    // The screen hub of the scene; set by the scene builder.
    Brava_MainUIController* hub = nullptr;
    bool onClick = false;
    void OnMouseUpAsButton() override;
};

}  // namespace screens
