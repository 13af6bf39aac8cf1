#include "game/rules/board_mask.h"

#include "platform/engine/wiring_assert.h"

namespace game {

BoardMask::BoardMask(int numberRow, int numberCol) : numberRow_(numberRow), numberCol_(numberCol) {
    BP_ASSERT(Supports(numberRow, numberCol), "a board beyond 32 per side or 128 cells was made without asking Supports");
}

void BoardMask::Set(int row, int col, bool filled) {
    if (!Inside(row, col)) return;
    const BoardBits bit = Bit(row * numberCol_ + col);
    const BoardBits bits = filled ? (Bits() | bit) : (Bits() & ~bit);
    // Each word written on its own: with AVX the compiler packs the two
    // writes into one vector store, and the next cell's read of a word
    // then waits for it (CheckGrid sets cell by cell).
    lo_ = static_cast<uint64_t>(bits);
    KeepWritten(lo_);
    hi_ = static_cast<uint64_t>(bits >> 64);
}

}  // namespace game
