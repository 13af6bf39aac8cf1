#pragma once
#include "platform/engine/component.h"

namespace engine {
class Camera;
}

namespace effects {

// Fits the game camera so every board column is visible on any screen, and
// plays the ready sound when a fresh board starts.
class Brava_ScreenController : public engine::Component {
public:
    engine::Camera* cam = nullptr;
    float distanceEdge = 1;
    float orthographicSizeMin = 8;
    int myR = 10;
    int myC = 10;

    void FixMultiScreen();
    void StartAnim();

    // The half-height for a board of `columns` on a screen of `aspect` (w / h).
    static float FitOrthographicSize(float distanceEdge, int columns, float aspect, float minimum);
};

}  // namespace effects
