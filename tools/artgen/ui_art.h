#pragma once
#include <string>
#include <vector>

#include "artgen/geometry.h"
#include "platform/imageio/image.h"

namespace artgen {

// Panels, buttons and soft light. Panels and pill buttons are nine-slice
// pictures: the border insets (pixels) say which part stretches.
class UiArt {
public:
    struct Slice {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    struct Named {
        std::string name;
        imageio::Image image;
        Slice slice;  // all 0 = not a nine-slice picture
    };

    // Light panel of the popups (pause, home, rate, game over).
    static Named Panel();
    // Dark translucent panel: the board's frame, the header.
    static Named PanelDark();
    // The game-over panel's background pictures, one per colour theme.
    static std::vector<Named> GameOverBackgrounds();
    // Pill buttons and round buttons in the colour set.
    static std::vector<Named> Buttons();
    static imageio::Image ShadowBlob();
    static imageio::Image Glow();
    static imageio::Image LightRays();
    static imageio::Image Sparkle();
    static imageio::Image Spinner();
};

}  // namespace artgen
