#pragma once
#include <string>
#include <vector>

#include "artgen/geometry.h"
#include "platform/imageio/image.h"

namespace artgen {

// Where one sprite of a palette sheet lies, in pixels from the top-left.
struct SpriteRect {
    int index = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// The block palette: one source block picture turned into a sheet of
// `preload` + 1 sprites. Sprite 0 is the source brightened by 0.12 on red,
// green and blue (the line-preview highlight), sprite 1 the source itself,
// and sprite k = 2 .. preload the source blended towards its own Rec. 709
// luminance with weight k / preload (the grey steps of the game-over fade).
// Alpha is never changed. The colour rules are plain functions so they can be
// checked on their own.
class PaletteGenerator {
public:
    // Each sprite cell of the sheet is this many pixels wide.
    static constexpr int kCellWidth = 120;
    static constexpr float kBrighten = 0.12f;

    static float Luminance(Rgba c);  // 0.2126 r + 0.7152 g + 0.0722 b
    static Rgba Brighten(Rgba c);
    static Rgba GreyStep(Rgba c, int step, int preload);
    // The colour sprite `index` gets for a source pixel of colour c.
    static Rgba SpriteColour(Rgba c, int index, int preload);

    // The sheet: kCellWidth x (preload + 1) pixels wide and kCellWidth high;
    // source pixel (x, y) goes to (x + index x width, y) of every sprite.
    // Pixels are read and written as 8-bit values (rounded, clamped to 0..1).
    static imageio::Image CreateAliasBlock(const imageio::Image& source, int preload);
    // The sprite rectangles of that sheet, in index order.
    static std::vector<SpriteRect> Rects(const imageio::Image& source, int preload);
    // The sheet's index as JSON: name, preload, cell size and the rectangles.
    static std::string IndexJson(const std::string& name, const imageio::Image& source, int preload);
};

}  // namespace artgen
