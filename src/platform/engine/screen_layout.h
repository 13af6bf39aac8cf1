#pragma once
#include "platform/engine/math_types.h"

namespace engine {

// Where the portrait design (reference 540 x 960) sits in a window of any
// shape. A wider window shows the design at full height, centred, with the
// sides left to the background; a taller one shows it at full width and
// hands the extra height to the scene (`extraHeight`). The banner band is
// the bottom strip of the design, the room an adaptive banner takes, so
// nothing of the play area is ever under a banner. Pixels, origin
// bottom-left.
struct ScreenLayout {
    static constexpr float kDesignWidth = 540;
    static constexpr float kDesignHeight = 960;
    // An adaptive banner is 54 of 360 density-independent pixels of width.
    static constexpr float kBannerBandPerWidth = 54.0f / 360.0f;

    Rect frame;             // the design's rectangle: cameras and canvases map to it
    Rect playArea;          // the frame above the banner band
    Rect bannerBand;        // the banner's own strip at the bottom of the frame
    float extraHeight = 0;  // pixels of frame height beyond the design's shape

    static ScreenLayout Fit(int width, int height);
};

}  // namespace engine
