#pragma once
#include "platform/engine/component.h"

namespace screens {

// The tappable pause icon in the game scene.
class Brava_PauseGameListener : public engine::Component {
public:
    bool onClick = false;
    void OnMouseUpAsButton() override;
};

}  // namespace screens
