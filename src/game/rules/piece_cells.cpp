/*
 * Turns and compares pieces cell by cell in stored order, so the same cells listed in another
 * order make an unequal piece.
 */
#include "game/rules/piece_cells.h"

#include <algorithm>

namespace game {

PieceCells PieceCells::Rotated(int quarterTurns) const {
    // Negative turns wrap into 0..3: -1 becomes 3.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    PieceCells out = *this;
    for (int t = 0; t < turns; ++t) {
        for (int i = 0; i < out.size_; ++i) {
            const Vec2 c = out.cells_[i];
            out.cells_[i] = {-c.C, c.R};
        }
    }
    return out;
}

bool PieceCells::operator==(const PieceCells& other) const {
    return size_ == other.size_ && std::equal(begin(), end(), other.begin());
}

}  // namespace game
