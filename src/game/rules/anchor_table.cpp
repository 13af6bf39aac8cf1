/*
 * Precomputes a piece's covered cells per anchor; unusable anchors get bit 127, which
 * BlockedCells::Of sets for any supported board.
 */
#include "game/rules/anchor_table.h"

#include "platform/engine/wiring_assert.h"

namespace game {

AnchorTable::AnchorTable(const PlacementMask& mask) : numberRow_(mask.numberRow), numberCol_(mask.numberCol) {
    BP_ASSERT(Supports(numberRow_, numberCol_), "an anchor table was built for a board without a bit beyond it");
    const BoardBits wall = Bit(BoardMask::kMaxCells - 1);
    const BoardBits valid = mask.origins << mask.anchorShift;
    for (int anchor = 0; anchor < BoardMask::kMaxCells; ++anchor) {
        const bool fits = anchor < numberRow_ * numberCol_ && ((valid >> anchor) & 1) != 0;
        // valid has no bit below anchorShift, so this shift is never negative: with anchorShift 2,
        // anchor 23 moves the shape 21 bits.
        const BoardBits covered = fits ? mask.shape << (anchor - mask.anchorShift) : wall;
        cells_[anchor] = {static_cast<uint64_t>(covered), static_cast<uint64_t>(covered >> 64)};
    }
}

}  // namespace game
