#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "game/rules/board_mask.h"
#include "game/rules/placement_mask.h"
#include "game/rules/rules_config.h"

namespace game {

// A drop chosen by a policy: the tray slot and the anchor cell's board bit.
struct PolicyMove {
    int slot = 0;
    int anchor = 0;
    bool operator==(const PolicyMove&) const = default;
};

// The drops planned for one tray, in the order to make them; fewer than
// the tray's pieces when the rest fit nowhere after them.
struct PolicyPlan {
    std::array<PolicyMove, 3> moves{};
    int count = 0;
    int64_t value = 0;  // line points plus the evaluation of the last board
};

// The search's shortcuts; each leaves the best value as the search without
// it finds it. Trying clearing drops first changes which of several equal
// sequences is kept (off: slot order, the choice a search per drop made),
// and measured no faster.
struct SearchPrunes {
    bool orders = true;          // drops that complete nothing, in slot order only
    bool transpositions = true;  // a board seen with as many points is not searched again
    bool clearingFirst = false;  // drops that complete a line are tried first
    bool bound = true;           // what cannot beat the best so far is cut
};

// The work of one search.
struct SearchCounts {
    int64_t leaves = 0;          // boards evaluated in full
    int64_t nodes = 0;           // boards whose drops were listed
    int64_t transpositions = 0;  // boards skipped as seen before
    int64_t boundCuts = 0;       // boards and subtrees cut by the bound
};

// A player that looks at the whole tray at once: every order of its pieces
// and every placement of each, down to the last piece; it plans the best
// sequence. A sequence is worth the line points it earns plus the
// evaluation of the board it leaves: open lines (rows and columns without a
// block) count for it; holes (empty cells closed on all four sides) and
// fragmentation (edges between empty cells and blocks or walls) count
// against it. A piece left without a place costs heavily.
//
// The search skips what cannot change the best value (SearchPrunes): two
// drops that complete nothing give the same board in either order; a
// board reached again with no more points has been searched; and a drop
// that completes nothing can raise the evaluation by at most the piece's
// own perimeter (and, for cells of it with no neighbour in the piece, a
// hole filled each), which bounds the leaves and subtrees below it.
class StrongPolicy {
public:
    using Tray = std::array<const PlacementMask*, 3>;  // nullptr: an empty slot

    // The size must pass BoardMask::Supports; the line points are those of `rules`.
    StrongPolicy(int numberRow, int numberCol, const RulesConfig& rules = {});

    // The drop to make, or nothing when no piece of the tray fits: the
    // first of Plan's.
    std::optional<PolicyMove> Choose(const BoardMask& board, const Tray& tray) const;

    // The best sequence for the tray (count 0 when no piece fits).
    PolicyPlan Plan(const BoardMask& board, const Tray& tray, const SearchPrunes& prunes = {},
                    SearchCounts* counts = nullptr) const;

    int NumberRow() const { return numberRow_; }
    int NumberCol() const { return numberCol_; }
    const RulesConfig& Rules() const { return rules_; }

    // Higher is better; the line points of the drops are not included.
    int Evaluate(const BoardMask& board) const;

    static constexpr int kOpenLineWorth = 3;
    static constexpr int kHoleCost = 8;
    static constexpr int kEdgeCost = 1;
    static constexpr int kUnplacedCost = 10000;

private:
    int numberRow_;
    int numberCol_;
    RulesConfig rules_;
};

}  // namespace game
