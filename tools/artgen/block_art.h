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
    static constexpr Rgba kBlockColour = Hex(0xFF9A1F);  // the palette's hue: warm amber

    // A bevelled, glossy rounded square in `base` colour.
    static imageio::Image Block(Rgba base);
    static imageio::Image EmptyCell();
    static imageio::Image Ghost();
    static imageio::Image Shadow();
};

}  // namespace artgen
