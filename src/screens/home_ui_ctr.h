#pragma once
#include "platform/engine/component.h"

namespace engine {
class PanelGroup;
}

namespace screens {

class Brava_MainUIController;

// The home panel: shown from pause, left by its button or a tap on empty space.
class Brava_HomeUICtr : public engine::Component {
public:
    // The screen hub of the scene; set by the scene builder.
    Brava_MainUIController* hub = nullptr;
    engine::PanelGroup* group = nullptr;
    bool isFading = false;

    void ShowHome();
    void HideHome();
    void OffFading() { isFading = false; }
};

}  // namespace screens
