#include "game/rules/strong_policy.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "game/rules/board_rules.h"
#include "game/rules/gd.h"
#include "game/rules/line_gaps.h"

namespace game {

namespace {

constexpr int kNone = std::numeric_limits<int>::min();

// A piece still to place, with its place in slot order.
struct Piece {
    const PlacementMask* mask = nullptr;
    int order = 0;
    const PieceLines* lines = nullptr;  // counted once per choice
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

Geometry GeometryOf(int numberRow, int numberCol) {
    Geometry g{numberRow, numberCol, LowBits(numberRow * numberCol), 0, 0, LowBits(numberCol), 0};
    for (int r = 0; r < numberRow; ++r) {
        g.leftCol |= Bit(r * numberCol);
        g.rightCol |= Bit(r * numberCol + numberCol - 1);
    }
    g.topRow = g.bottomRow << ((numberRow - 1) * numberCol);
    return g;
}

// The game's board with every size known when compiling, so that the
// search's shifts are constants.
struct GameGeometry {
    static constexpr int numberRow = BoardMask::kGameRows;
    static constexpr int numberCol = BoardMask::kGameCols;
    static constexpr BoardBits all = LowBits(numberRow * numberCol);
    static constexpr BoardBits leftCol = line_bits::RowStarts(numberRow, numberCol);
    static constexpr BoardBits rightCol = leftCol << (numberCol - 1);
    static constexpr BoardBits bottomRow = LowBits(numberCol);
    static constexpr BoardBits topRow = bottomRow << ((numberRow - 1) * numberCol);
};

template <typename Count, typename G>
[[gnu::always_inline]] inline int EvaluateWith(const G& g, BoardBits filled) {
    const BoardBits empty = ~filled & g.all;
    // Bit i: the cell to the right of / above cell i is empty.
    const BoardBits rightEmpty = (empty >> 1) & ~g.rightCol;
    const BoardBits upEmpty = empty >> g.numberCol;
    // Edges: four sides per empty cell, less two per pair of empty neighbours.
    const int pairs = Count::Of(empty & rightEmpty) + Count::Of(empty & upEmpty);
    const int edges = 4 * Count::Of(empty) - 2 * pairs;
    // Holes: empty cells without an empty neighbour.
    const BoardBits someEmpty = rightEmpty | upEmpty | ((empty << 1) & ~g.leftCol) | (empty << g.numberCol);
    const int holes = Count::Of(empty & ~someEmpty);
    int openLines = 0;
    if constexpr (std::is_same_v<G, GameGeometry>) {
        // Open lines are the full lines of the empty cells: the row bits
        // (10 r + 9) and the column bits moved above them, counted at once.
        openLines = Count::Of(line_bits::GameFull::Rows(empty) | (BoardBits{line_bits::GameFull::Cols(empty)} << 100));
    } else {
        openLines = line_bits::FullLinesOf(empty, g.numberRow, g.numberCol).Count();
    }
    return StrongPolicy::kOpenLineWorth * openLines - StrongPolicy::kHoleCost * holes -
           StrongPolicy::kEdgeCost * edges;
}

// Empties the full lines of `bits`; returns how many there were.
template <typename G>
[[gnu::always_inline]] inline int ClearLines(const G& g, BoardBits& bits) {
    if constexpr (std::is_same_v<G, GameGeometry>) {
        if (!line_bits::GameFull::Any(bits)) return 0;
        const line_bits::GameLines lines = line_bits::GameLines::Of(bits);
        bits &= ~lines.Cells();
        return lines.Lines().Count();
    } else {
        const LineSet lines = line_bits::FullLinesOf(bits, g.numberRow, g.numberCol);
        if (lines.Empty()) return 0;
        bits &= ~line_bits::LineCellsOf(lines, g.numberRow, g.numberCol);
        return lines.Count();
    }
}

// The best value of placing the Left remaining pieces on `board`; kNone
// when every sequence from here is searched in another order. One function
// per depth, so that the whole search inlines into each copy.
template <int Left, typename Count, typename G>
[[gnu::always_inline]] inline int Best(const G& g, const BoardMask& board, const Piece* pieces,
                                       const Step& last, int points) {
    if constexpr (Left == 0) {
        return points + EvaluateWith<Count, G>(g, board.Bits());
    } else if constexpr (Left == 1) {
        // The last piece: its drops stay plain bits in registers.
        const PlacementMask& mask = *pieces[0].mask;
        const BoardBits bits = board.Bits();
        // One piece: its own cells are fewer operations than the board's runs.
        BoardBits anchors = mask.Anchors(~bits & g.all);
        if (anchors == 0) return points + EvaluateWith<Count, G>(g, bits) - StrongPolicy::kUnplacedCost;
        const bool onlyClearing = !last.cleared && pieces[0].order < last.order;
        const bool sameTwice = !last.cleared && &mask == last.mask;
        // Only the drops that complete a line: found for all anchors at once.
        if (onlyClearing) anchors = LineGaps(board).ClearingAnchors(mask, *pieces[0].lines, anchors);
        int best = kNone;
        for (; anchors != 0; anchors &= anchors - 1) {
            const int anchor = LowestBit(anchors);
            BoardBits after = bits | (mask.shape << (anchor - mask.anchorShift));
            const int lines = ClearLines(g, after);
            if (lines == 0 && (onlyClearing || (sameTwice && anchor < last.anchor))) continue;
            best = std::max(best, points + Brava_GD::GetScore(lines) + EvaluateWith<Count, G>(g, after));
        }
        return best;
    } else {
        // Two pieces at most: their own cells cost less than the board's patterns.
        const BoardBits freeCells = board.EmptyCells();
        int best = kNone;
        bool anyFits = false;
        for (int p = 0; p < Left; ++p) {
            const PlacementMask& mask = *pieces[p].mask;
            BoardBits anchors = mask.Anchors(freeCells);
            anyFits |= anchors != 0;
            // After a drop that completed nothing, a piece earlier in slot
            // order is searched only where it completes a line, and the same
            // piece twice only with its anchors ascending: the other orders
            // give the same boards.
            const bool onlyClearing = !last.cleared && pieces[p].order < last.order;
            const bool sameTwice = !last.cleared && &mask == last.mask;
            if (onlyClearing && anchors != 0) {
                anchors = LineGaps(board).ClearingAnchors(mask, *pieces[p].lines, anchors);
            }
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
                best = std::max(best, Best<Left - 1, Count, G>(g, after, rest, step, points + Brava_GD::GetScore(lines)));
            }
        }
        if (!anyFits) return points + EvaluateWith<Count, G>(g, board.Bits()) - StrongPolicy::kUnplacedCost * Left;
        return best;
    }
}

// The first level: every drop of every piece, the best sequence's first.
template <int Count_, typename Count, typename G>
[[gnu::always_inline]] inline std::optional<PolicyMove> ChooseFrom(const G& g, const BoardMask& board,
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
            const int value = Best<Count_ - 1, Count, G>(g, after, rest, step, Brava_GD::GetScore(lines));
            if (value > bestValue) {
                bestValue = value;
                chosen = PolicyMove{pieces[p].order, anchor};
            }
        }
    }
    return chosen;
}

template <typename Count, typename G>
[[gnu::always_inline]] inline std::optional<PolicyMove> ChooseIn(const G& g, const BoardMask& board, const Piece* pieces,
                                                                 int count) {
    switch (count) {
        case 1: return ChooseFrom<1, Count, G>(g, board, pieces);
        case 2: return ChooseFrom<2, Count, G>(g, board, pieces);
        case 3: return ChooseFrom<3, Count, G>(g, board, pieces);
        default: return std::nullopt;
    }
}

template <typename Count>
[[gnu::always_inline]] inline std::optional<PolicyMove> ChooseWith(const Geometry& g, const BoardMask& board,
                                                                   const Piece* pieces, int count) {
    if (g.numberRow == GameGeometry::numberRow && g.numberCol == GameGeometry::numberCol) {
        return ChooseIn<Count>(GameGeometry{}, board, pieces, count);
    }
    return ChooseIn<Count>(g, board, pieces, count);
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

}  // namespace

StrongPolicy::StrongPolicy(int numberRow, int numberCol) : numberRow_(numberRow), numberCol_(numberCol) {}

int StrongPolicy::Evaluate(const BoardMask& board) const {
    // The search's own form for the game's board, so that tests see it.
    if (line_bits::IsGameSize(numberRow_, numberCol_)) return EvaluateWith<SoftCount>(GameGeometry{}, board.Bits());
    return EvaluateWith<SoftCount>(GeometryOf(numberRow_, numberCol_), board.Bits());
}

std::optional<PolicyMove> StrongPolicy::Choose(const BoardMask& board, const Tray& tray) const {
    Piece pieces[3];
    PieceLines lines[3];
    int count = 0;
    for (int slot = 0; slot < 3; ++slot) {
        if (!tray[slot]) continue;
        lines[count] = PieceLines::Of(*tray[slot]);
        pieces[count] = {tray[slot], slot, &lines[count]};
        ++count;
    }
    const Geometry g = GeometryOf(numberRow_, numberCol_);
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasPopcnt()) return ChooseHard(g, board, pieces, count);
#endif
    return ChooseSoft(g, board, pieces, count);
}

}  // namespace game
