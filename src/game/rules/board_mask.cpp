#include "game/rules/board_mask.h"

#include "platform/engine/wiring_assert.h"

namespace game {

BoardMask::BoardMask(int numberRow, int numberCol) : numberRow_(numberRow), numberCol_(numberCol) {
    BP_ASSERT(Supports(numberRow, numberCol), "a board beyond 32 per side or 128 cells was made without asking Supports");
}

void BoardMask::Set(int row, int col, bool filled) {
    if (!Inside(row, col)) return;
    const BoardBits bit = Bit(row * numberCol_ + col);
    Store(filled ? (Bits() | bit) : (Bits() & ~bit));
}

}  // namespace game
