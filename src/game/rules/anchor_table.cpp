/*
 * Precomputes the cells one piece covers at each anchor bit, so that later lookups need no
 * shifting.
 */
#include "game/rules/anchor_table.h"

#include <cassert>

namespace game {

AnchorTable::AnchorTable(const PlacementMask& mask) : numberRow_(mask.numberRow), numberCol_(mask.numberCol) {
    assert(Supports(numberRow_, numberCol_) && "an anchor table needs a bit beyond the board");
    // Bit 127 lies beyond any supported board, so BlockedCells always has it set and an anchor
    // given this value reads as invalid.
    const BoardBits wall = Bit(BoardMask::kMaxCells - 1);
    const BoardBits valid = mask.origins << mask.anchorShift;
    for (int anchor = 0; anchor < BoardMask::kMaxCells; ++anchor) {
        const bool fits = anchor < numberRow_ * numberCol_ && ((valid >> anchor) & 1) != 0;
        const BoardBits covered = fits ? mask.shape << (anchor - mask.anchorShift) : wall;
        cells_[anchor] = {static_cast<uint64_t>(covered), static_cast<uint64_t>(covered >> 64)};
    }
}

}  // namespace game
