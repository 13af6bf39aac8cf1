#include <gtest/gtest.h>

#include <iostream>

#include "artgen/icon_art.h"

namespace {

// Mean luminance of the picture blended over a plain colour, inside its ink.
struct Over {
    double inkLuma = 0;  // mean over pixels with some ink
    double ground = 0;
};

Over BlendOn(const imageio::Image& img, double r, double g, double b) {
    Over o;
    o.ground = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            const double a = p[3] / 255.0;
            if (a < 0.05) continue;
            const double cr = p[0] / 255.0 * a + r * (1 - a), cg = p[1] / 255.0 * a + g * (1 - a),
                         cb = p[2] / 255.0 * a + b * (1 - a);
            o.inkLuma += 0.2126 * cr + 0.7152 * cg + 0.0722 * cb;
            ++n;
        }
    if (n) o.inkLuma /= n;
    return o;
}

TEST(IconArt, AnUnlitStarReadsOnTheDarkPopupPanelAndStaysBelowALitOne) {
    // The rate popup's panel: a deep blue card.
    const double r = 0.17, g = 0.2, b = 0.42;
    const Over off = BlendOn(artgen::IconArt::StarOff(), r, g, b);
    const Over on = BlendOn(artgen::IconArt::StarOn(), r, g, b);
    EXPECT_GT(off.inkLuma - off.ground, 0.15) << "the unlit star vanishes into the panel";
    EXPECT_GT(on.inkLuma - off.inkLuma, 0.15) << "lit and unlit stars look alike";
    std::cout << "unlit star over the panel +" << off.inkLuma - off.ground << ", lit star above it +" << on.inkLuma - off.inkLuma << "\n";
}

}  // namespace
