#include <gtest/gtest.h>

#include <iostream>

#include "artgen/icon_art.h"
#include "artgen/web_icons.h"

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

// A pixel of one of the four coloured blocks: none of the tile's blues and
// purples is this bright in red or green.
bool BlockInk(const uint8_t* p) { return p[3] > 128 && (p[0] > 150 || p[1] > 120); }

TEST(WebIcons, EachHasItsSizeAndFullBleedOnesKeepTheBlocksInsideTheCropCircle) {
    struct Case {
        const char* name;
        int size;
        bool fullBleed;
    };
    const Case cases[] = {{"web_icon_192", 192, false}, {"web_icon_512", 512, false},
                          {"web_icon_maskable_512", 512, true}, {"apple_touch_icon", 180, true}};
    const auto icons = artgen::WebIcons::All();
    ASSERT_EQ(icons.size(), std::size(cases));
    for (size_t i = 0; i < icons.size(); ++i) {
        const Case& c = cases[i];
        const imageio::Image& img = icons[i].image;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(icons[i].name, c.name);
        ASSERT_EQ(img.width, c.size);
        ASSERT_EQ(img.height, c.size);
        // A launcher crops full-bleed icons: their corners must be painted.
        EXPECT_EQ(img.At(0, 0)[3], c.fullBleed ? 255 : 0);
        EXPECT_EQ(img.At(c.size - 1, c.size - 1)[3], c.fullBleed ? 255 : 0);
        int inside = 0, outside = 0;
        const double half = c.size / 2.0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                if (!BlockInk(img.At(x, y))) continue;
                const double dx = x + 0.5 - half, dy = y + 0.5 - half;
                (dx * dx + dy * dy <= 0.4 * 0.4 * c.size * c.size ? inside : outside) += 1;
            }
        EXPECT_GT(inside, c.size * c.size / 20) << "the blocks are missing";
        if (c.fullBleed) {
            EXPECT_EQ(outside, 0) << "block pixels outside the crop-safe circle";
        }
    }
}

}  // namespace
