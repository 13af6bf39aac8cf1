/*
 * Draws four app icons, each a coloured rounded tile with a small motif on it. Tile returns a
 * canvas with the background already painted, the motif functions add to it through the local
 * Glossy and Letters helpers, and MoreAppIcons collects the pictures with their names. Later fills
 * cover earlier ones, so the order of calls decides what lies on top.
 */
#include "artgen/promo_art.h"

#include <cmath>
#include <string>

#include "artgen/canvas.h"
#include "artgen/sdf.h"
#include "artgen/stroke_font.h"
#include "artgen/style.h"

namespace artgen {
namespace {
constexpr float kU = 100;

// The rounded tile every icon stands on, with a faint sheen on its top half.
Canvas Tile(Rgba top, Rgba bottom) {
    Canvas c(PromoArt::kSize, PromoArt::kSize, kU);
    const Field tile = Sdf::Box({50, 50}, {48, 48}, 18);
    c.Fill(tile, Paints::Vertical(top, bottom, 2, 98));
    // The box ends at y = 40, where the alpha has fallen from 0.12 to 0, so the sheen has no
    // visible lower edge.
    c.Fill(Sdf::Intersect(tile, Sdf::Box({50, 21}, {48, 19})), [](P2 p, float) {
        return Rgba{1, 1, 1, 0.12f * Clamp01((40 - p.y) / 38)};
    });
    return c;
}

// top and bottom are the shape's own upper and lower edge: a bubble passes its centre minus and
// plus its radius. bevel also sets the gloss inset.
void Glossy(Canvas& c, const Field& shape, Rgba colour, float top, float bottom, float bevel = 4) {
    Style::DropShadow(c, shape, {0, 2}, 2.5f, 0.35f);
    GlossStyle s;
    s.top = top;
    s.bottom = bottom;
    s.bevel = bevel;
    s.rim = 0.9f;
    s.glossInset = bevel;
    s.specular = false;
    Style::Glossy(c, shape, colour, s);
}

// Dark ink letters centred on `centre`, capitals `cap` units tall.
void Letters(Canvas& c, const std::string& text, P2 centre, float cap, Rgba ink) {
    const float weight = 18;
    auto layout = StrokeFont::Place(text, cap, weight, 8);
    c.Fill(StrokeFont::Text(layout, {centre.x - layout.width / 2, centre.y - layout.height / 2}, cap, weight), ink);
}

imageio::Image Jewel() {
    Canvas c = Tile(Hex(0x2EC4B6), Hex(0x12507A));
    // A cut gem: a crown over a pointed pavilion.
    const Field gem = Sdf::Polygon({{28, 38}, {40, 24}, {60, 24}, {72, 38}, {50, 80}}, 2);
    Glossy(c, gem, Hex(0xFF3B6E), 24, 80, 6);
    c.Fill(Sdf::Stroke({{28, 38}, {72, 38}}, 1.1f), Rgba{1, 1, 1, 0.55f});
    // One line draws the facets on both sides: it runs from the top down to the point at (50, 80)
    // and back up.
    c.Fill(Sdf::Stroke({{40, 24}, {45, 38}, {50, 80}, {55, 38}, {60, 24}}, 0.9f), Rgba{1, 1, 1, 0.35f});
    return c.ToImage();
}

imageio::Image Word() {
    Canvas c = Tile(Hex(0xFFB347), Hex(0xE0582B));
    // Two letter tiles, the second a little lower, as on a word board.
    const struct {
        P2 centre;
        const char* letter;
    } tiles[] = {{{34, 44}, "W"}, {{66, 58}, "L"}};
    for (const auto& t : tiles) {
        const Field f = Sdf::Box(t.centre, {17, 17}, 5);
        Glossy(c, f, Hex(0xFFF3D6), t.centre.y - 17, t.centre.y + 17);
        Letters(c, t.letter, {t.centre.x, t.centre.y + 1}, 16, Hex(0x7A3410));
    }
    return c.ToImage();
}

imageio::Image Sudoku() {
    Canvas c = Tile(Hex(0x4ADE80), Hex(0x15803D));
    const Field board = Sdf::Box({50, 52}, {33, 33}, 5);
    Glossy(c, board, Hex(0xF4FFF6), 19, 85, 3);
    const Rgba line = Hex(0x15803D, 0.75f);
    // The board spans 17 to 83 across and 19 to 85 down, so steps of 66 / 3 = 22 put the lines at
    // 39 and 61, and at 41 and 63. They stop 3 units short of the edge.
    for (float x : {39.0f, 61.0f}) c.Fill(Sdf::Segment({x, 22}, {x, 82}, 0.9f), line);
    for (float y : {41.0f, 63.0f}) c.Fill(Sdf::Segment({20, y}, {80, y}, 0.9f), line);
    Letters(c, "5", {28.5f, 31}, 11, Hex(0x166534));
    Letters(c, "9", {50, 52}, 11, Hex(0x166534));
    Letters(c, "1", {71.5f, 31}, 11, Hex(0x166534));
    return c.ToImage();
}

imageio::Image Bubble() {
    Canvas c = Tile(Hex(0x7DD3FC), Hex(0x6D28D9));
    const struct {
        P2 centre;
        float radius;
        unsigned colour;
    } bubbles[] = {{{36, 60}, 19, 0xFF4D8D}, {{66, 66}, 15, 0xFFD23F}, {{60, 32}, 14, 0x22D3EE}};
    for (const auto& b : bubbles) {
        // The second bubble overlaps the first, their centres being about 30.6 apart with radii
        // adding up to 34, so array order puts it in front.
        Glossy(c, Sdf::Circle(b.centre, b.radius), Hex(b.colour), b.centre.y - b.radius, b.centre.y + b.radius, 5);
        c.Fill(Sdf::Circle({b.centre.x - b.radius * 0.4f, b.centre.y - b.radius * 0.45f}, b.radius * 0.16f),
               Rgba{1, 1, 1, 0.85f});
    }
    return c.ToImage();
}
}  // namespace

std::vector<IconArt::Named> PromoArt::MoreAppIcons() {
    return {{"more_app_jewel", Jewel()}, {"more_app_word", Word()}, {"more_app_sudoku", Sudoku()}, {"more_app_bubble", Bubble()}};
}

}  // namespace artgen
