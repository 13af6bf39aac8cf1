#include "game/rules/board_mask.h"

#include "platform/engine/wiring_assert.h"

namespace game {

BoardMask::BoardMask(int numberRow, int numberCol) : numberRow_(numberRow), numberCol_(numberCol) {
    BP_ASSERT(Supports(numberRow, numberCol), "a board beyond 32 per side or 128 cells was made without asking Supports");
}

void BoardMask::Set(int row, int col, bool filled) {
    if (!Inside(row, col)) return;
    // Only the word that holds the cell is written: with AVX the compiler
    // pairs the two words' writes into one vector store, and the next
    // cell's read of a word then waits for it (CheckGrid sets cell by cell).
    const int index = row * numberCol_ + col;
    uint64_t& word = index < 64 ? lo_ : hi_;
    const uint64_t bit = uint64_t{1} << (index & 63);
    word = filled ? (word | bit) : (word & ~bit);
}

}  // namespace game
