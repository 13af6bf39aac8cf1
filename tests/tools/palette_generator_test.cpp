/*
 * Checks how a block picture becomes a sheet of recoloured sprites, and that the block art suits
 * that treatment. The first tests pin down the colour rule on single colours with worked values.
 * The sheet test then uses SpriteColour as its reference for stored pixels, so a failure in the
 * colour tests should be looked at before one in the sheet. The last tests measure the drawn block
 * itself, since brightening and greying only show on suitable colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "artgen/block_art.h"
#include "artgen/palette_generator.h"

namespace {
using artgen::PaletteGenerator;
using artgen::Rgba;

// Clamps before the cast because a brightened channel can pass 1: 1.07 would round to 273 and wrap
// to 17, where 255 is wanted. Halves round up, so 0.5 gives 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

TEST(PaletteGenerator, LuminanceUsesRec709Weights) {
    struct Case {
        Rgba c;
        float want;
    };
    // The last case mixes the channels and has an alpha of 0.3, which must not affect the result.
    const Case cases[] = {
        {{1, 0, 0, 1}, 0.2126f}, {{0, 1, 0, 1}, 0.7152f}, {{0, 0, 1, 1}, 0.0722f},
        {{1, 1, 1, 1}, 1.0f},    {{0, 0, 0, 1}, 0.0f},    {{0.5f, 0.25f, 1, 0.3f}, 0.2126f * 0.5f + 0.7152f * 0.25f + 0.0722f},
    };
    for (const auto& c : cases) EXPECT_NEAR(PaletteGenerator::Luminance(c.c), c.want, 1e-6f);
}

TEST(PaletteGenerator, SpriteZeroIsBrightenedSpriteOneIsTheSource) {
    const Rgba src{0.2f, 0.5f, 0.95f, 0.4f};
    const Rgba b = PaletteGenerator::SpriteColour(src, 0, 10);
    EXPECT_FLOAT_EQ(b.r, 0.32f);
    EXPECT_FLOAT_EQ(b.g, 0.62f);
    EXPECT_FLOAT_EQ(b.b, 1.07f);  // clamped only when stored as a byte
    EXPECT_FLOAT_EQ(b.a, 0.4f);
    const Rgba same = PaletteGenerator::SpriteColour(src, 1, 10);
    EXPECT_FLOAT_EQ(same.r, src.r);
    EXPECT_FLOAT_EQ(same.g, src.g);
    EXPECT_FLOAT_EQ(same.b, src.b);
    EXPECT_FLOAT_EQ(same.a, src.a);
}

TEST(PaletteGenerator, GreyStepsBlendTowardsLuminanceByStepOverPreload) {
    const Rgba src{1.0f, 0.6f, 0.1f, 0.8f};
    const float l = PaletteGenerator::Luminance(src);
    // Two preload values show that the step is relative: k = 2 blends halfway with a preload of 4,
    // but only a fifth of the way with 10. Halfway takes the red here from 1 to about 0.824, as
    // the luminance is about 0.649.
    for (int preload : {4, 10}) {
        for (int k = 2; k <= preload; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(preload);
            const Rgba g = PaletteGenerator::SpriteColour(src, k, preload);
            EXPECT_NEAR(g.r, src.r + (l - src.r) * t, 1e-6f) << k << "/" << preload;
            EXPECT_NEAR(g.g, src.g + (l - src.g) * t, 1e-6f);
            EXPECT_NEAR(g.b, src.b + (l - src.b) * t, 1e-6f);
            EXPECT_FLOAT_EQ(g.a, src.a);
        }
        // The last step is fully grey.
        const Rgba last = PaletteGenerator::SpriteColour(src, preload, preload);
        EXPECT_NEAR(last.r, l, 1e-6f);
        EXPECT_NEAR(last.g, l, 1e-6f);
        EXPECT_NEAR(last.b, l, 1e-6f);
    }
}

TEST(PaletteGenerator, SheetLayoutAndEveryPixelFollowTheRules) {
    // A source with every kind of pixel: saturated, dark, transparent, bright.
    imageio::Image src(PaletteGenerator::kCellWidth, PaletteGenerator::kCellWidth);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            uint8_t* p = src.At(x, y);
            // With a 120-pixel side, red runs from 10 to 248 and green from 255 down to 17, so
            // neither wraps; blue and alpha wrap on purpose through the modulo.
            p[0] = static_cast<uint8_t>(x * 2 + 10);
            p[1] = static_cast<uint8_t>(255 - y * 2);
            p[2] = static_cast<uint8_t>((x * y) % 256);
            p[3] = static_cast<uint8_t>((x + 3 * y) % 256);
        }
    const int preload = 6;
    const auto sheet = PaletteGenerator::CreateAliasBlock(src, preload);
    ASSERT_EQ(sheet.width, 120 * (preload + 1));
    ASSERT_EQ(sheet.height, 120);
    for (int i = 0; i <= preload; ++i) {
        // Samples 18 rows by 24 columns of each sprite, which still meets many mixes of colour and
        // alpha.
        for (int y = 0; y < src.height; y += 7) {
            for (int x = 0; x < src.width; x += 5) {
                const uint8_t* s = src.At(x, y);
                // Sprite i's copy of a source pixel lies i cells to the right: x = 5 in sprite 2
                // is sheet column 245.
                const uint8_t* o = sheet.At(x + i * src.width, y);
                const Rgba c = PaletteGenerator::SpriteColour(
                    {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f}, i, preload);
                ASSERT_EQ(o[0], Byte(c.r)) << "sprite " << i << " at " << x << "," << y;
                ASSERT_EQ(o[1], Byte(c.g));
                ASSERT_EQ(o[2], Byte(c.b));
                ASSERT_EQ(o[3], s[3]) << "alpha never changes";
                // Sprite 1 must survive the trip through floats and back without any byte
                // shifting.
                if (i == 1) {
                    ASSERT_EQ(std::memcmp(o, s, 4), 0);
                }
                if (i == 0) {
                    // Equality is allowed because a red already at 255 can't rise.
                    ASSERT_GE(o[0], s[0]);
                }
            }
        }
    }
}

TEST(PaletteGenerator, RectsAndIndexDescribeTheSheet) {
    const auto src = artgen::BlockArt::Block(artgen::BlockArt::kBlockColour);
    const auto rects = PaletteGenerator::Rects(src, 10);
    ASSERT_EQ(rects.size(), 11u);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(rects[static_cast<size_t>(i)].index, i);
        EXPECT_EQ(rects[static_cast<size_t>(i)].x, 120 * i);
        EXPECT_EQ(rects[static_cast<size_t>(i)].y, 0);
        EXPECT_EQ(rects[static_cast<size_t>(i)].w, 120);
        EXPECT_EQ(rects[static_cast<size_t>(i)].h, 120);
    }
    const auto j = nlohmann::json::parse(PaletteGenerator::IndexJson("BlockAlias0", src, 10));
    EXPECT_EQ(j["name"], "BlockAlias0");
    EXPECT_EQ(j["preload"], 10);
    // Eleven cells of 120 make 1320, and sprite 7 starts at 7 * 120 = 840.
    EXPECT_EQ(j["sheetWidth"], 1320);
    ASSERT_EQ(j["sprites"].size(), 11u);
    EXPECT_EQ(j["sprites"][7]["x"], 840);
}

TEST(BlockArt, TheLinePreviewSpriteStandsOutFromTheNormalBlock) {
    // Sprite 0 (a line about to clear) is sprite 1 plus 0.12 on each channel:
    // it only shows if the block leaves every channel room to rise.
    const auto src = artgen::BlockArt::Block(artgen::BlockArt::kBlockColour);
    const auto sheet = PaletteGenerator::CreateAliasBlock(src, 10);
    double rise[3] = {0, 0, 0}, lumaRise = 0;
    int n = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            const uint8_t* lit = sheet.At(x, y);
            const uint8_t* normal = sheet.At(x + 120, y);
            // Leaves out the transparent corners and soft edges, so the averages describe the
            // solid block.
            if (normal[3] < 250) continue;
            for (int k = 0; k < 3; ++k) rise[k] += (lit[k] - normal[k]) / 255.0;
            lumaRise += 0.2126 * (lit[0] - normal[0]) / 255.0 + 0.7152 * (lit[1] - normal[1]) / 255.0 +
                        0.0722 * (lit[2] - normal[2]) / 255.0;
            ++n;
        }
    // More than half the cell must be solid; this also keeps the divisions below away from zero.
    ASSERT_GT(n, 120 * 120 / 2);
    // An unhindered channel rises by 0.12. One at 240 can gain only 15 / 255, about 0.059, so a
    // block drawn too bright fails here.
    for (int k = 0; k < 3; ++k) EXPECT_GT(rise[k] / n, 0.1) << "channel " << k << " has no room to rise";
    // The luminance weights add up to 1, so the full rise is 0.12 here as well.
    EXPECT_GT(lumaRise / n, 0.105);
}

TEST(BlockArt, BlockIsAColouredOpaqueTileWithTransparentCorners) {
    // The grey steps only show if the source block has colour to drain.
    const auto b = artgen::BlockArt::Block(artgen::BlockArt::kBlockColour);
    ASSERT_EQ(b.width, 120);
    ASSERT_EQ(b.height, 120);
    EXPECT_EQ(b.At(0, 0)[3], 0);
    EXPECT_EQ(b.At(119, 119)[3], 0);
    const uint8_t* mid = b.At(60, 80);
    EXPECT_EQ(mid[3], 255);
    // Red far above blue is the colour that the grey steps take away.
    EXPECT_GT(mid[0] - mid[2], 100) << "the block is strongly coloured";
    // Lit from the top left: the top-left bevel is lighter than the bottom-right.
    const uint8_t* tl = b.At(10, 30);
    const uint8_t* br = b.At(109, 90);
    EXPECT_GT(tl[0] + tl[1] + tl[2], br[0] + br[1] + br[2]);
}

}  // namespace
