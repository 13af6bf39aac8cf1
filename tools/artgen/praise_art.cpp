/*
 * Draws a word as a finished picture with coloured letters, a white ring, a dark outline and a
 * shadow. Word measures the text first, sizes the canvas from it and then paints the same letter
 * field several times, from widest to narrowest. All calls it once for each praise text with its
 * colours.
 */
#include "artgen/praise_art.h"

#include <cmath>

#include "artgen/canvas.h"
#include "artgen/stroke_font.h"

namespace artgen {

namespace {
constexpr float kCap = 84;      // capital height, pixels
constexpr float kWeight = 26;   // stroke width in glyph units (of 100)
constexpr float kOuter = 12;    // dark outline beyond the letters
constexpr float kInner = 5;     // white ring between outline and letters
// Must leave room for what lies outside the letters: 12 of outline, 7 of shadow shift and 5 of
// softness make 24.
constexpr float kMargin = 26;
}  // namespace

imageio::Image PraiseArt::Word(const std::string& text, Rgba top, Rgba bottom, Rgba outline) {
    auto layout = StrokeFont::Place(text, kCap, kWeight, 9);
    const int w = static_cast<int>(std::ceil(layout.width + 2 * kMargin));
    const int h = static_cast<int>(std::ceil(layout.height + 2 * kMargin + 6));
    Canvas c(w, h, static_cast<float>(w));
    const P2 origin{kMargin, kMargin};
    Field ink = StrokeFont::Text(layout, origin, kCap, kWeight);
    const float y0 = origin.y, y1 = origin.y + layout.height;
    c.FillSoft(Sdf::Translate(Sdf::Offset(ink, kOuter), {0, 7}), Rgba{0.02f, 0.02f, 0.1f, 0.5f}, 5);
    c.Fill(Sdf::Offset(ink, kOuter), Paints::Vertical(Tint(outline, 0.1f), Shade(outline, 0.8f), y0, y1));
    // Covers the middle of the outline, which stays visible as a band of 12 - 5 = 7 pixels.
    c.Fill(Sdf::Offset(ink, kInner), Rgba{1, 1, 1, 1});
    // d is negative inside a letter, so -d is the depth: the colour is multiplied by 0.82 at the
    // edge and is unchanged from 4 pixels in. The shine falls from 0.35 at the top to 0 at v =
    // 0.45.
    c.Fill(ink, [&](P2 p, float d) {
        const float v = Clamp01((p.y - y0) / (y1 - y0));
        Rgba col = Mix(top, bottom, SmoothStep(0.25f, 0.85f, v));
        // A shine on the upper half of each letter.
        if (v < 0.45f) col = Tint(col, 0.35f * (1 - v / 0.45f));
        // Darker edge inside the letters gives them body.
        col = Shade(col, 1 - 0.18f * (1 - SmoothStep(0, 4, -d)));
        return col;
    });
    return c.ToImage();
}

std::vector<PraiseArt::Named> PraiseArt::All() {
    std::vector<Named> out;
    auto add = [&](const char* name, const char* text, Rgba top, Rgba bottom, Rgba outline) {
        out.push_back({name, text, Word(text, top, bottom, outline)});
    };
    add("praise_good", "GOOD!", Hex(0x7CFFB0), Hex(0x12B886), Hex(0x0B4D3B));
    add("praise_exellent", "EXCELLENT!", Hex(0x8FE3FF), Hex(0x2F7BFF), Hex(0x132A7A));
    add("praise_perfect", "PERFECT!", Hex(0xFFB8F2), Hex(0xC43DFF), Hex(0x4A0F7A));
    add("praise_high_score", "HIGH SCORE!", Hex(0xFFF3A0), Hex(0xFF9500), Hex(0x7A2E00));
    add("praise_new_best", "NEW BEST!", Hex(0xFFF3A0), Hex(0xFF5A3C), Hex(0x6E0F1F));
    return out;
}

}  // namespace artgen
