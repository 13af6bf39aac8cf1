#pragma once
#include <string>
#include <vector>

#include "artgen/geometry.h"
#include "artgen/sdf.h"

namespace artgen {

// A bold, rounded display face built from strokes (polylines of round-capped
// segments), so text is just another distance field: outlines, shadows and
// gradients come for free. Capitals, digits and a little punctuation; glyphs
// are 100 units tall (cap height) with y down.
class StrokeFont {
public:
    struct Glyph {
        std::vector<std::vector<P2>> strokes;
        float width = 0;  // of the centre lines
    };
    struct Layout {
        std::vector<std::vector<P2>> strokes;  // placed centre lines
        float width = 0;   // including stroke ends
        float height = 0;  // including stroke ends
    };

    static const Glyph* Find(char c);
    // Lays `text` out with the top-left corner of its ink at (0, 0), scaled
    // so that capitals are `capHeight` tall; `weight` is the stroke width in
    // glyph units, `tracking` extra space between letters in glyph units.
    static Layout Place(const std::string& text, float capHeight, float weight, float tracking = 6);
    // The ink of a laid-out text whose top-left is at `origin`.
    static Field Text(const Layout& layout, P2 origin, float capHeight, float weight);
};

}  // namespace artgen
