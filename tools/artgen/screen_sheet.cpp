/*
 * Lays captioned screenshots out in a grid under a title and returns them as one image. Build
 * settles the tile shape and canvas size first, then paints back to front: gradient, title, then
 * for each shot its caption, a light frame and the picture. Caption gives StrokeFont the same cap
 * height and weight for placing the text and for drawing it.
 */
#include "artgen/screen_sheet.h"

#include <algorithm>
#include <cmath>

#include "artgen/canvas.h"
#include "artgen/contact_sheet.h"
#include "artgen/sdf.h"
#include "artgen/stroke_font.h"

namespace artgen {
namespace {
constexpr int kPad = 18, kCaption = 34, kTitle = 56;

void Caption(Canvas& c, const std::string& text, float cap, float left, float top, float width) {
    auto layout = StrokeFont::Place(text, cap, 16, 10);
    const float x = left + std::max(0.0f, (width - layout.width) / 2);
    c.Fill(StrokeFont::Text(layout, {x, top}, cap, 16), Rgba{1, 1, 1, 0.9f});
}
}  // namespace

imageio::Image ScreenSheet::Build(const std::string& title, const std::vector<Shot>& shots, int columns, int tileWidth) {
    columns = std::max(1, columns);
    tileWidth = std::clamp(tileWidth, 16, 4096);
    // Every tile has the shape of the first real shot.
    int tileHeight = tileWidth;
    for (const auto& s : shots)
        if (!s.image.Empty()) {
            // A 1080 by 1920 shot at tileWidth 270 gives 480. The floor of 1 keeps a very wide,
            // flat shot from rounding to no height.
            tileHeight = std::max(1, static_cast<int>(std::lround(static_cast<double>(tileWidth) * s.image.height / s.image.width)));
            break;
        }
    // Rounds up: 7 shots in 3 columns take (7 + 2) / 3 = 3 rows. No shots give 0, and the height
    // below still reserves one row.
    const int rows = static_cast<int>((shots.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    const int width = kPad + columns * (tileWidth + kPad);
    const int height = kTitle + std::max(1, rows) * (kCaption + tileHeight + kPad) + kPad;
    Canvas c(width, height, static_cast<float>(width));
    // A field that is -1 everywhere is inside at every point, so the gradient covers the whole
    // canvas.
    c.Fill([](P2) { return -1.0f; }, Paints::Vertical(Hex(0x2B1F6E), Hex(0x0E1B4D), 0, static_cast<float>(height)));
    Caption(c, title, 24, 0, 18, static_cast<float>(width));
    for (size_t i = 0; i < shots.size(); ++i) {
        const int col = static_cast<int>(i % static_cast<size_t>(columns)), row = static_cast<int>(i / static_cast<size_t>(columns));
        const int x = kPad + col * (tileWidth + kPad);
        const int y = kTitle + row * (kCaption + tileHeight + kPad);
        Caption(c, shots[i].caption, 14, static_cast<float>(x), static_cast<float>(y + 8), static_cast<float>(tileWidth));
        const int top = y + kCaption;
        const P2 centre{x + tileWidth / 2.0f, top + tileHeight / 2.0f};
        // Two units larger than the tile on each side; the picture drawn over it leaves that
        // margin showing as a frame.
        c.Fill(Sdf::Box(centre, {tileWidth / 2.0f + 2, tileHeight / 2.0f + 2}), Rgba{1, 1, 1, 0.25f});
        if (shots[i].image.Empty()) {
            c.Fill(Sdf::Box(centre, {tileWidth / 2.0f, tileHeight / 2.0f}), Rgba{0, 0, 0, 1});
            continue;
        }
        imageio::Image tile = ContactSheet::Downscale(shots[i].image, tileWidth, tileHeight);
        for (auto p = tile.rgba.begin() + 3; p < tile.rgba.end(); p += 4) *p = 255;  // screenshots are opaque
        c.Blit(tile, x, top);
    }
    return c.ToImage();
}

}  // namespace artgen
