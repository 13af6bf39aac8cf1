#pragma once
#include <string>

#include "platform/engine/component.h"

namespace engine {
class SpriteRenderer;
}

namespace screens {

class Brava_MainUIController;

// The tappable sound icon in the game scene.
class Brava_SoundTopbarListener : public engine::Component {
public:
    // The screen hub of the scene; set by the scene builder.
    Brava_MainUIController* hub = nullptr;
    engine::SpriteRenderer* soundRender = nullptr;
    std::string soundOn = "icon_sound_on";
    std::string soundOff = "icon_sound_off";
    bool onClick = false;

    void OnMouseUpAsButton() override;
    void SoundClick();
    void CheckSound();
};

}  // namespace screens
