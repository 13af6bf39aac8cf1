#pragma once
#include <array>
#include <optional>

#include "game/rules/board_mask.h"
#include "game/rules/placement_mask.h"

namespace game {

// A drop chosen by a policy: the tray slot and the anchor cell's board bit.
struct PolicyMove {
    int slot = 0;
    int anchor = 0;
    bool operator==(const PolicyMove&) const = default;
};

// A player that looks at the whole tray: every order of the remaining
// pieces and every placement of each, down to the last piece, and plays the
// first drop of the best sequence. A sequence is worth the line points it
// earns plus the evaluation of the board it leaves: open lines (rows and
// columns without a block) count for it; holes (empty cells closed on all
// four sides) and fragmentation (edges between empty cells and blocks or
// walls) count against it. A piece left without a place costs heavily.
//
// Orders that cannot change the outcome are searched once: two drops in a
// row that both complete nothing give the same board in either order, so
// such a pair is only tried in slot order.
class StrongPolicy {
public:
    using Tray = std::array<const PlacementMask*, 3>;  // nullptr: an empty slot

    // The size must pass BoardMask::Supports.
    StrongPolicy(int numberRow, int numberCol);

    // The drop to make, or nothing when no piece of the tray fits.
    std::optional<PolicyMove> Choose(const BoardMask& board, const Tray& tray) const;

    // Higher is better; the line points of the drops are not included.
    int Evaluate(const BoardMask& board) const;

    static constexpr int kOpenLineWorth = 3;
    static constexpr int kHoleCost = 8;
    static constexpr int kEdgeCost = 1;
    static constexpr int kUnplacedCost = 10000;

private:
    int numberRow_;
    int numberCol_;
};

}  // namespace game
