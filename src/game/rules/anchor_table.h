#pragma once
#include <array>
#include <cstdint>

#include "game/rules/board_mask.h"
#include "game/rules/placement_mask.h"

namespace game {

// A board's cells that no piece may cover, as two 64-bit words: the blocks,
// and every bit beyond the board.
struct BlockedCells {
    uint64_t lo = 0;
    uint64_t hi = 0;

    static BlockedCells Of(const BoardMask& board) {
        const BoardBits blocked = board.Bits() | ~board.AllCells();
        return {static_cast<uint64_t>(blocked), static_cast<uint64_t>(blocked >> 64)};
    }
};

// One piece's cells for every anchor cell of one board size, precomputed,
// so that the anchor rule at one cell is one AND of two words: the cells
// the piece covers with its anchor there, or, for an anchor whose piece
// would leave the board, a bit beyond the board that is always blocked.
class AnchorTable {
public:
    // Boards of up to 127 cells, so that a bit beyond the board exists.
    static constexpr bool Supports(int numberRow, int numberCol) {
        return BoardMask::Supports(numberRow, numberCol) && numberRow * numberCol < BoardMask::kMaxCells;
    }

    // The mask's board size must pass Supports().
    explicit AnchorTable(const PlacementMask& mask);

    int NumberRow() const { return numberRow_; }
    int NumberCol() const { return numberCol_; }

    // True if the piece cannot be put with its anchor on board bit `anchor`
    // (row * numberCol + col, 0 <= anchor < 128).
    bool Invalid(const BlockedCells& blocked, int anchor) const {
        const Cells& c = cells_[static_cast<unsigned>(anchor) & (BoardMask::kMaxCells - 1)];
        return ((blocked.lo & c.lo) | (blocked.hi & c.hi)) != 0;
    }
    // The same for any (row, col); a cell off the board is always invalid.
    bool Invalid(const BlockedCells& blocked, int row, int col) const {
        const bool inside = static_cast<unsigned>(row) < static_cast<unsigned>(numberRow_) &&
                            static_cast<unsigned>(col) < static_cast<unsigned>(numberCol_);
        return Invalid(blocked, inside ? row * numberCol_ + col : BoardMask::kMaxCells - 1);
    }

    // The cells the piece covers with its anchor on a valid anchor
    // (0 <= anchor < 128): the piece's placed blocks, with no shift.
    BoardBits Covered(int anchor) const {
        const Cells& c = cells_[static_cast<unsigned>(anchor) & (BoardMask::kMaxCells - 1)];
        return (BoardBits{c.hi} << 64) | c.lo;
    }

private:
    struct Cells {
        uint64_t lo = 0;
        uint64_t hi = 0;
    };
    std::array<Cells, BoardMask::kMaxCells> cells_{};
    int numberRow_ = 0;
    int numberCol_ = 0;
};

}  // namespace game
