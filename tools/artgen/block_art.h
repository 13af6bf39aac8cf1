#pragma once
#include "artgen/geometry.h"
#include "platform/imageio/image.h"

namespace artgen {

// The board's pictures: the block (the palette's source), the empty cell,
// the hint/placement ghost and the soft shadow under a lifted block. All are
// drawn on the same 120-pixel cell so they line up one to one on the board.
class BlockArt {
public:
    static constexpr int kCell = 120;
    // The palette's hue, a deep amber: every channel keeps room for the line
    // preview's brightening (sprite 0 adds 0.12 to each).
    static constexpr Rgba kBlockColour = Hex(0xD87010);

    // A bevelled, glossy rounded square in `base` colour.
    static imageio::Image Block(Rgba base);
    static imageio::Image EmptyCell();
    static imageio::Image Ghost();
    static imageio::Image Shadow();
};

}  // namespace artgen
