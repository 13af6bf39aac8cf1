#pragma once
#include "platform/engine/component.h"

namespace engine {
class Camera;
}

namespace effects {

// Fits the game camera so every board column is visible on any screen, and
// plays the ready sound when a fresh board starts. Re-fits when the window
// changes size.
class Brava_ScreenController : public engine::Component {
public:
    engine::Camera* cam = nullptr;
    float distanceEdge = 1;
    float orthographicSizeMin = 8;
    int myR = 10;
    int myC = 10;
    // Of the height a frame taller than the design adds, the part that goes
    // above the board; the rest goes under the tray, which so stays low, in
    // reach of the thumb.
    float extraAboveShare = 0.75f;

    void FixMultiScreen();
    void StartAnim();
    void LateUpdate() override;

    // The half-height for a board of `columns` on a screen of `aspect` (w / h).
    static float FitOrthographicSize(float distanceEdge, int columns, float aspect, float minimum);
    // How far to raise the camera for `extraWorld` units of height beyond
    // the design's view, sharing them `aboveShare` above and the rest below.
    static float ShareRaise(float extraWorld, float aboveShare);

private:
    bool haveBase_ = false;
    float baseY_ = 0;
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace effects
