#pragma once
#include <string>
#include <vector>

#include "artgen/geometry.h"
#include "platform/imageio/image.h"

namespace artgen {

// Icons. The glyph icons (pause, sound, home, restart, play, close, heart,
// shield, exit) are white with a soft shadow so they sit on any button and can
// be tinted; the trophy, crown, stars, finger and install badge carry their
// own colours. All are drawn in a 100-unit box.
class IconArt {
public:
    static constexpr int kSize = 128;

    struct Named {
        std::string name;
        imageio::Image image;
    };
    static std::vector<Named> Glyphs();
    static imageio::Image Trophy();
    static imageio::Image Crown();
    static imageio::Image StarOn();
    static imageio::Image StarOff();
    static imageio::Image Finger();
    static imageio::Image InstallBadge();
    static imageio::Image AppIcon(int size = 256);
    // Where the fingertip is, as a fraction of the picture (x, y from top-left).
    static constexpr P2 kFingerTip{0.40f, 0.10f};
};

}  // namespace artgen
