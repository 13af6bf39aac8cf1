#include "game/rules/placement_mask.h"

#include <algorithm>
#include <cassert>

namespace game {

PlacementMask PlacementMask::Build(const PieceCells& piece, int numberRow, int numberCol) {
    assert(!piece.Empty() && "a placement mask needs at least one cell");
    assert(BoardMask::Supports(numberRow, numberCol) && "unsupported board size");
    PlacementMask m;
    m.numberRow = numberRow;
    m.numberCol = numberCol;
    m.cellCount = piece.Size();

    int minRow = piece[0].R, maxRow = piece[0].R, minCol = piece[0].C, maxCol = piece[0].C;
    for (const Vec2& c : piece) {
        minRow = std::min(minRow, c.R);
        maxRow = std::max(maxRow, c.R);
        minCol = std::min(minCol, c.C);
        maxCol = std::max(maxCol, c.C);
    }
    const int height = maxRow - minRow + 1;
    const int width = maxCol - minCol + 1;
    if (height > numberRow || width > numberCol) {
        m.origins = 0;  // fits nowhere; shapes are irrelevant
        return m;
    }
    for (int i = 0; i < piece.Size(); ++i) {
        const int shift = (piece[i].R - minRow) * numberCol + (piece[i].C - minCol);
        m.shifts[i] = static_cast<uint8_t>(shift);
        m.shape |= Bit(shift);
    }
    m.anchorShift = m.shifts[0];

    // Origins: rows 0..numberRow-height, columns 0..numberCol-width.
    const BoardBits rowSegment = LowBits(numberCol - width + 1);
    for (int r = 0; r <= numberRow - height; ++r) m.origins |= rowSegment << (r * numberCol);
    return m;
}

}  // namespace game
