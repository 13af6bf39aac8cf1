#include "game/rules/strong_policy.h"

#include <algorithm>
#include <limits>

#include "game/rules/board_rules.h"
#include "game/rules/gd.h"

namespace game {

namespace {

constexpr int kNone = std::numeric_limits<int>::min();

// A piece still to place, with its place in slot order.
struct Piece {
    const PlacementMask* mask = nullptr;
    int order = 0;
};

// The drop before the current search level.
struct Step {
    const PlacementMask* mask = nullptr;
    int order = -1;
    int anchor = -1;
    bool cleared = true;
};

// Bit counts: written out (any x86-64), or the popcnt instruction in the
// copy of the search made for processors that have it.
struct SoftCount {
    static int Of(BoardBits x) { return PopCount(x); }
};
struct HardCount {
    [[gnu::always_inline]] static inline int Of(BoardBits x) {
        return __builtin_popcountll(static_cast<uint64_t>(x)) + __builtin_popcountll(static_cast<uint64_t>(x >> 64));
    }
};

struct Geometry {
    int numberRow, numberCol;
    BoardBits all, leftCol, rightCol, bottomRow, topRow;
};

template <typename Count>
[[gnu::always_inline]] inline int EvaluateWith(const Geometry& g, BoardBits filled) {
    const BoardBits empty = ~filled & g.all;
    // Whether each cell's neighbour on that side is a block or the wall.
    const BoardBits left = ((filled << 1) & ~g.leftCol) | g.leftCol;
    const BoardBits right = ((filled >> 1) & ~g.rightCol) | g.rightCol;
    const BoardBits down = (filled << g.numberCol) | g.bottomRow;
    const BoardBits up = (filled >> g.numberCol) | g.topRow;
    const int edges = Count::Of(empty & left) + Count::Of(empty & right) + Count::Of(empty & down) +
                      Count::Of(empty & up);
    const int holes = Count::Of(empty & left & right & down & up);
    const int openLines = line_bits::FullLinesOf(empty, g.numberRow, g.numberCol).Count();
    return StrongPolicy::kOpenLineWorth * openLines - StrongPolicy::kHoleCost * holes -
           StrongPolicy::kEdgeCost * edges;
}

// The best value of placing the Left remaining pieces on `board`; kNone
// when every sequence from here is searched in another order. One function
// per depth, so that the whole search inlines into each copy.
template <int Left, typename Count>
[[gnu::always_inline]] inline int Best(const Geometry& g, const BoardMask& board, const Piece* pieces,
                                       const Step& last, int points) {
    if constexpr (Left == 0) {
        return points + EvaluateWith<Count>(g, board.Bits());
    } else {
        const FreeRuns runs = FreeRuns::Of(board.EmptyCells(), g.numberRow, g.numberCol);
        int best = kNone;
        bool anyFits = false;
        for (int p = 0; p < Left; ++p) {
            const PlacementMask& mask = *pieces[p].mask;
            BoardBits anchors = mask.Anchors(runs);
            anyFits |= anchors != 0;
            // After a drop that completed nothing, a piece earlier in slot
            // order is searched only where it completes a line, and the same
            // piece twice only with its anchors ascending: the other orders
            // give the same boards.
            const bool onlyClearing = !last.cleared && pieces[p].order < last.order;
            const bool sameTwice = !last.cleared && &mask == last.mask;
            Piece rest[Left > 1 ? Left - 1 : 1];
            int n = 0;
            for (int q = 0; q < Left; ++q) {
                if (q != p) rest[n++] = pieces[q];
            }
            for (; anchors != 0; anchors &= anchors - 1) {
                const int anchor = LowestBit(anchors);
                BoardMask after = board;
                BoardRules::Place(after, mask, anchor);
                const int lines = BoardRules::ClearFullLines(after).Count();
                if (lines == 0 && (onlyClearing || (sameTwice && anchor < last.anchor))) continue;
                const Step step{&mask, pieces[p].order, anchor, lines != 0};
                best = std::max(best, Best<Left - 1, Count>(g, after, rest, step, points + Brava_GD::GetScore(lines)));
            }
        }
        if (!anyFits) return points + EvaluateWith<Count>(g, board.Bits()) - StrongPolicy::kUnplacedCost * Left;
        return best;
    }
}

// The first level: every drop of every piece, the best sequence's first.
template <int Count_, typename Count>
[[gnu::always_inline]] inline std::optional<PolicyMove> ChooseFrom(const Geometry& g, const BoardMask& board,
                                                                   const Piece* pieces) {
    std::optional<PolicyMove> chosen;
    int bestValue = kNone;
    const FreeRuns runs = FreeRuns::Of(board.EmptyCells(), g.numberRow, g.numberCol);
    for (int p = 0; p < Count_; ++p) {
        Piece rest[Count_ > 1 ? Count_ - 1 : 1];
        int n = 0;
        for (int q = 0; q < Count_; ++q) {
            if (q != p) rest[n++] = pieces[q];
        }
        const PlacementMask& mask = *pieces[p].mask;
        for (BoardBits anchors = mask.Anchors(runs); anchors != 0; anchors &= anchors - 1) {
            const int anchor = LowestBit(anchors);
            BoardMask after = board;
            BoardRules::Place(after, mask, anchor);
            const int lines = BoardRules::ClearFullLines(after).Count();
            const Step step{&mask, pieces[p].order, anchor, lines != 0};
            const int value = Best<Count_ - 1, Count>(g, after, rest, step, Brava_GD::GetScore(lines));
            if (value > bestValue) {
                bestValue = value;
                chosen = PolicyMove{pieces[p].order, anchor};
            }
        }
    }
    return chosen;
}

template <typename Count>
[[gnu::always_inline]] inline std::optional<PolicyMove> ChooseWith(const Geometry& g, const BoardMask& board,
                                                                   const Piece* pieces, int count) {
    switch (count) {
        case 1: return ChooseFrom<1, Count>(g, board, pieces);
        case 2: return ChooseFrom<2, Count>(g, board, pieces);
        case 3: return ChooseFrom<3, Count>(g, board, pieces);
        default: return std::nullopt;
    }
}

std::optional<PolicyMove> ChooseSoft(const Geometry& g, const BoardMask& board, const Piece* pieces, int count) {
    return ChooseWith<SoftCount>(g, board, pieces, count);
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("popcnt")]] std::optional<PolicyMove> ChooseHard(const Geometry& g, const BoardMask& board,
                                                               const Piece* pieces, int count) {
    return ChooseWith<HardCount>(g, board, pieces, count);
}
bool HasPopcnt() {
    static const bool has = __builtin_cpu_supports("popcnt");
    return has;
}
#endif

Geometry GeometryOf(int numberRow, int numberCol) {
    Geometry g{numberRow, numberCol, LowBits(numberRow * numberCol), 0, 0, LowBits(numberCol), 0};
    for (int r = 0; r < numberRow; ++r) {
        g.leftCol |= Bit(r * numberCol);
        g.rightCol |= Bit(r * numberCol + numberCol - 1);
    }
    g.topRow = g.bottomRow << ((numberRow - 1) * numberCol);
    return g;
}

}  // namespace

StrongPolicy::StrongPolicy(int numberRow, int numberCol) : numberRow_(numberRow), numberCol_(numberCol) {}

int StrongPolicy::Evaluate(const BoardMask& board) const {
    return EvaluateWith<SoftCount>(GeometryOf(numberRow_, numberCol_), board.Bits());
}

std::optional<PolicyMove> StrongPolicy::Choose(const BoardMask& board, const Tray& tray) const {
    Piece pieces[3];
    int count = 0;
    for (int slot = 0; slot < 3; ++slot) {
        if (tray[slot]) pieces[count++] = {tray[slot], slot};
    }
    const Geometry g = GeometryOf(numberRow_, numberCol_);
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasPopcnt()) return ChooseHard(g, board, pieces, count);
#endif
    return ChooseSoft(g, board, pieces, count);
}

}  // namespace game
