/*
 * Provides the size check and the single-cell write of the board mask.
 */
#include "game/rules/board_mask.h"

#include <cassert>

namespace game {

BoardMask::BoardMask(int numberRow, int numberCol) : numberRow_(numberRow), numberCol_(numberCol) {
    assert(Supports(numberRow, numberCol) && "board size must be at most 32 per side and 128 cells");
}

void BoardMask::Set(int row, int col, bool filled) {
    // Without this test, column 10 of a 10-column board would alias column 0 of the next row.
    if (!Inside(row, col)) return;
    const BoardBits bit = Bit(row * numberCol_ + col);
    Store(filled ? (Bits() | bit) : (Bits() & ~bit));
}

}  // namespace game
