#pragma once
// The strong policy's tray search, compiled once per bit count and board
// geometry by strong_policy.cpp alone.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "game/rules/board_mask.h"
#include "game/rules/gd.h"
#include "game/rules/line_gaps.h"
#include "game/rules/line_set.h"
#include "game/rules/placement_mask.h"
#include "game/rules/strong_policy.h"

namespace game::strong_search {

constexpr int64_t kNone = std::numeric_limits<int64_t>::min();
constexpr LineSet kEveryLine{~0u, ~0u};
constexpr int kMaxOrigins = 128;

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

// A piece's lines: bit i of rowsWith[k] when its row i (from its bottom
// row) holds k blocks, and that row's blocks moved to the board's bottom
// row, with the lowest one's bit; the same for columns (to the left column).
struct LineOffsets {
    std::array<uint32_t, BoardMask::kMaxSide + 1> rowsWith{}, colsWith{};
    std::array<BoardBits, BoardMask::kMaxSide> rowCells{}, colCells{};
    std::array<int, BoardMask::kMaxSide> rowLowest{}, colLowest{};
    uint64_t rowCounts = 0, colCounts = 0;  // bit k: a row (column) holds k blocks
};

// A piece's cells with a side not on another cell of it, one set per way
// (right, up, left, down), at the origin.
struct Sides {
    static constexpr int kCounted = 15;  // the most sides the contact cut counts
    BoardBits outer[4] = {0, 0, 0, 0};
    int perimeter = 0;
};

// A tray piece with what the bound needs of it.
struct SearchPiece {
    const PlacementMask* mask = nullptr;
    int order = 0;                      // its slot
    const PieceLines* lines = nullptr;  // counted once per plan
    const LineOffsets* offsets = nullptr;
    const Sides* sides = nullptr;
    int64_t gain = 0;                   // the most a drop completing nothing adds to the evaluation
    int lone = 0;                       // cells without a neighbour in the piece
    int rowMost = 0;                    // the most blocks it puts in one row
    int colMost = 0;
};

// The drop before the current search level.
struct Step {
    const PlacementMask* mask = nullptr;
    int order = -1;
    int anchor = -1;
    bool cleared = true;
};

// What a level passes to the one below.
struct Down {
    LineSet targets = kEveryLine;  // the only lines the last piece may complete and win by
    bool mustClear = false;        // a last drop completing nothing cannot win
    bool cleared = false;          // a drop before completed a line
    // With `known`: the last piece's origins that complete a line the drop
    // before did not cross (found before that drop), those of them that
    // may still win, and those that may complete a line it crossed.
    bool known = false;
    BoardBits knownClears = 0;
    BoardBits knownWinners = 0;
    BoardBits crossClears = 0;
};

// The evaluation's terms.
struct Parts {
    int open = 0, holes = 0, edges = 0;
    int64_t Value() const {
        return int64_t{StrongPolicy::kOpenLineWorth} * open - int64_t{StrongPolicy::kHoleCost} * holes -
               int64_t{StrongPolicy::kEdgeCost} * edges;
    }
};

// Edges: four sides per empty cell, less two per pair of empty neighbours.
// Bit i of right / up: the cell to the right of / above cell i is empty.
template <typename Count, typename G>
[[gnu::always_inline]] inline int EdgesOf(const G& g, BoardBits empty, BoardBits& right, BoardBits& up) {
    right = (empty >> 1) & ~g.rightCol;
    up = empty >> g.numberCol;
    return 4 * Count::Of(empty) - 2 * (Count::Of(empty & right) + Count::Of(empty & up));
}

// Holes: empty cells without an empty neighbour.
template <typename Count, typename G>
[[gnu::always_inline]] inline int HolesOf(const G& g, BoardBits empty, BoardBits right, BoardBits up) {
    const BoardBits someEmpty = right | up | ((empty << 1) & ~g.leftCol) | (empty << g.numberCol);
    return Count::Of(empty & ~someEmpty);
}

template <typename Count, typename G>
[[gnu::always_inline]] inline int OpenLinesOf(const G& g, BoardBits empty) {
    if constexpr (std::is_same_v<G, GameGeometry>) {
        // Open lines are the full lines of the empty cells: the row bits
        // (10 r + 9) and the column bits moved above them, counted at once.
        return Count::Of(line_bits::GameFull::Rows(empty) | (BoardBits{line_bits::GameFull::Cols(empty)} << 100));
    } else {
        return line_bits::FullLinesOf(empty, g.numberRow, g.numberCol).Count();
    }
}

template <typename Count, typename G>
[[gnu::always_inline]] inline Parts PartsOf(const G& g, BoardBits filled) {
    const BoardBits empty = ~filled & g.all;
    BoardBits right, up;
    Parts parts;
    parts.edges = EdgesOf<Count>(g, empty, right, up);
    parts.holes = HolesOf<Count>(g, empty, right, up);
    parts.open = OpenLinesOf<Count>(g, empty);
    return parts;
}

// Empties the full lines of `bits`; returns how many there were.
template <typename Count, typename G>
[[gnu::always_inline]] inline int ClearLines(const G& g, BoardBits& bits) {
    if constexpr (std::is_same_v<G, GameGeometry>) {
        // The full rows' last cells and the full columns, each widened to
        // its cells by one product (the copies do not overlap).
        const BoardBits rows = line_bits::GameFull::Rows(bits);
        const uint64_t cols = line_bits::GameFull::Cols(bits);
        if ((rows | cols) == 0) return 0;
        bits &= ~(((rows >> (G::numberCol - 1)) * G::bottomRow) | (BoardBits{cols} * G::leftCol));
        return Count::Of(rows) + Count::Of(BoardBits{cols});
    } else {
        const LineSet lines = line_bits::FullLinesOf(bits, g.numberRow, g.numberCol);
        if (lines.Empty()) return 0;
        bits &= ~line_bits::LineCellsOf(lines, g.numberRow, g.numberCol);
        return lines.Count();
    }
}

// Boards with one piece left, searched in this plan: a board seen again
// with no more points has nothing better below it. Entries of older plans
// are told apart by the plan's stamp, so nothing is cleared between plans.
class Transpositions {
public:
    // True when (bits, mask) was searched with at least `points`; else
    // records it.
    bool Seen(BoardBits bits, const PlacementMask* mask, int64_t points) {
        const auto lo = static_cast<uint64_t>(bits);
        const auto hi = static_cast<uint64_t>(bits >> 64);
        const uint64_t key = (lo * 0x9E3779B97F4A7C15ull) ^ (hi * 0xC2B2AE3D27D4EB4Full) ^
                             (reinterpret_cast<uintptr_t>(mask) * 0x165667B19E3779F9ull);
        Entry& e = entries_[key >> (64 - kBits)];
        if (e.stamp == stamp_ && e.lo == lo && e.hi == hi && e.mask == mask) {
            if (e.points >= points) return true;
            e.points = points;
            return false;
        }
        e = Entry{lo, hi, mask, points, stamp_};
        return false;
    }
    // Forgets every entry.
    void NextPlan() {
        if (++stamp_ == 0) {
            entries_.fill({});
            stamp_ = 1;
        }
    }

private:
    struct Entry {
        uint64_t lo = 0, hi = 0;
        const PlacementMask* mask = nullptr;
        int64_t points = 0;
        uint32_t stamp = 0;
    };
    static constexpr int kBits = 11;
    std::array<Entry, size_t{1} << kBits> entries_{};
    uint32_t stamp_ = 1;
};

// This thread's table (strong_policy.cpp).
Transpositions& ThreadTranspositions();

template <typename Count, typename G>
class Search {
public:
    Search(const G& g, const SearchPrunes& prunes, Transpositions* table, const RulesConfig& rules)
        : g_(g), prunes_(prunes), table_(table), rules_(rules) {}

    // Every drop of the Left pieces from `bits`; the leaves update the best.
    template <int Left>
    [[gnu::always_inline]] inline void Node(BoardBits bits, const SearchPiece* pieces, const Step& last,
                                            int64_t points, int depth, const Down& down = {}) {
        if constexpr (Left == 1) {
            Last(bits, pieces[0], last, points, depth, down);
        } else {
            Many<Left>(bits, pieces, last, points, depth, down);
        }
    }

    PolicyPlan plan;
    SearchCounts counts;

private:
    void Leaf(int64_t value, int depth) {
        if (leafSeen_ && value <= plan.value) return;
        leafSeen_ = true;
        plan.value = value;
        plan.count = depth;
        std::copy(path_, path_ + depth, plan.moves.begin());
    }

    // Whether a leaf with a piece left unplaced cannot beat the best: its
    // board is worth at most every line open.
    bool UnplacedCannotWin(int64_t points) const {
        const int64_t most = int64_t{StrongPolicy::kOpenLineWorth} * (g_.numberRow + g_.numberCol);
        return prunes_.bound && leafSeen_ && points + most - StrongPolicy::kUnplacedCost <= plan.value;
    }

    int64_t Evaluate(BoardBits bits) {
        ++counts.leaves;
        return PartsOf<Count>(g_, bits).Value();
    }

    BoardMask BoardOf(BoardBits bits) const {
        BoardMask board(g_.numberRow, g_.numberCol);
        board.SetBits(bits);
        return board;
    }

    // The last piece: its drops stay plain bits in registers.
    [[gnu::always_inline]] inline void Last(BoardBits bits, const SearchPiece& piece, const Step& last, int64_t points,
                                            int depth, const Down& down) {
        ++counts.nodes;
        const PlacementMask& mask = *piece.mask;
        // After a drop that completed nothing, a piece earlier in slot order
        // is searched only where it completes a line, and the same piece
        // twice only with its anchors ascending: the other orders give the
        // same boards.
        const bool symmetric = prunes_.orders && !last.cleared;
        const bool onlyClearing = symmetric && piece.order < last.order;
        const bool sameTwice = symmetric && &mask == last.mask;
        if ((onlyClearing || down.mustClear) && down.targets.Empty() && UnplacedCannotWin(points)) return;
        // Whether a drop completing nothing can beat the best: the board's
        // value raised by the most the piece can add.
        Parts before;
        bool plainMayWin = !onlyClearing && !down.mustClear;
        bool plainCut = false;
        if (prunes_.bound && plainMayWin && leafSeen_) {
            before = PartsOf<Count>(g_, bits);
            plainMayWin = points + before.Value() + piece.gain > plan.value;
            plainCut = !plainMayWin;
            counts.boundCuts += plainCut;
        }
        // Only the drops known to the level above can clear; when nothing
        // else can win, only those that may win by it are tried.
        BoardBits clearable = ~BoardBits{0};
        if (down.known) clearable = (plainMayWin ? down.knownClears : down.knownWinners) | down.crossClears;
        // Nothing that may win is left, not even the piece without a place
        // (it costs more than a plain drop could gain): the piece's cells
        // are not tested.
        const bool onlyClears = !plainMayWin && (plainCut || down.mustClear || UnplacedCannotWin(points));
        if (onlyClears && clearable == 0) return;
        BoardBits origins = 0;
        if (onlyClears && down.known) {
            // The few drops that may clear, each tested alone.
            for (BoardBits c = clearable & mask.origins; c != 0; c &= c - 1) {
                const int origin = LowestBit(c);
                if ((bits & (mask.shape << origin)) == 0) origins |= Bit(origin);
            }
            if (origins == 0) return;
        } else {
            origins = mask.Origins(~bits & g_.all);
            if (origins == 0) {
                Leaf(points + Evaluate(bits) - StrongPolicy::kUnplacedCost, depth);
                return;
            }
        }
        // Boards reached twice with the same pieces placed: both paths
        // completed a line (without one, the orders above are one path).
        const bool cleared = down.cleared || last.cleared;
        if (prunes_.transpositions && depth == 2 && cleared && table_->Seen(bits, &mask, points)) {
            ++counts.transpositions;
            return;
        }
        clearable &= origins;
        if (!plainMayWin) origins = clearable;
        const bool staged = prunes_.bound && plainMayWin && leafSeen_;
        // A drop completing nothing keeps every line it does not cross and
        // can fill only lone holes.
        const int64_t plainCeiling = int64_t{StrongPolicy::kOpenLineWorth} * before.open -
                                     int64_t{StrongPolicy::kHoleCost} * std::max(0, before.holes - piece.lone);
        // A drop completing nothing changes the edges by the piece's
        // perimeter less twice its sides that touch a block or a wall: the
        // drops touching too little to win are cut all at once.
        static_assert(StrongPolicy::kEdgeCost == 1, "the contact cut counts edges one for one");
        if (staged) {
            const int64_t most = before.edges + piece.sides->perimeter - (points + plainCeiling - plan.value);
            if (most >= 0 && piece.sides->perimeter <= Sides::kCounted) {
                const BoardBits plain = origins & ~clearable;
                const int64_t least = most / 2 + 1;
                const BoardBits touching =
                    least > piece.sides->perimeter ? 0 : Touching(bits, *piece.sides, static_cast<int>(least));
                const BoardBits cut = plain & ~touching;
                counts.boundCuts += Count::Of(cut);
                origins &= ~cut;
            }
        }
        for (; origins != 0; origins &= origins - 1) {
            const int origin = LowestBit(origins);
            const int anchor = origin + mask.anchorShift;
            BoardBits after = bits | (mask.shape << origin);
            const int lines = ((clearable >> origin) & 1) != 0 ? ClearLines<Count>(g_, after) : 0;
            if (lines == 0 && (!plainMayWin || (sameTwice && anchor < last.anchor))) continue;
            path_[depth] = PolicyMove{piece.order, anchor};
            const int64_t base = points + Brava_GD::GetScore(lines, rules_);
            const BoardBits empty = ~after & g_.all;
            BoardBits right, up;
            const int edges = EdgesOf<Count>(g_, empty, right, up);
            // The heaviest term first: a board that cannot win with the
            // best the others could give is not counted further.
            if (staged && lines == 0 && base + plainCeiling - int64_t{StrongPolicy::kEdgeCost} * edges <= plan.value) {
                ++counts.boundCuts;
                continue;
            }
            const int open = OpenLinesOf<Count>(g_, empty);
            // A clear: with its open lines and edges, holes can only lower it.
            if (prunes_.bound && leafSeen_ && lines != 0 &&
                base + Parts{open, 0, edges}.Value() <= plan.value) {
                ++counts.boundCuts;
                continue;
            }
            ++counts.leaves;
            const Parts parts{open, HolesOf<Count>(g_, empty, right, up), edges};
            Leaf(base + parts.Value(), depth + 1);
        }
    }

    // The origins at which at least `least` of the piece's outer sides (at
    // most Sides::kCounted of them) touch a block or a wall of `bits`,
    // counted for every origin at once in four bit planes.
    BoardBits Touching(BoardBits bits, const Sides& sides, int least) const {
        const BoardBits empty = ~bits & g_.all;
        // Cells whose neighbour that way is a block or a wall.
        const BoardBits walled[4] = {g_.all & ~((empty >> 1) & ~g_.rightCol), g_.all & ~(empty >> g_.numberCol),
                                     g_.all & ~((empty << 1) & ~g_.leftCol), g_.all & ~(empty << g_.numberCol)};
        BoardBits plane[4] = {0, 0, 0, 0};
        for (int d = 0; d < 4; ++d) {
            for (BoardBits cells = sides.outer[d]; cells != 0; cells &= cells - 1) {
                BoardBits carry = walled[d] >> LowestBit(cells);
                for (BoardBits& p : plane) {
                    const BoardBits next = p & carry;
                    p ^= carry;
                    carry = next;
                }
            }
        }
        // Counts of at least `least`, from the highest plane down.
        BoardBits above = 0, equal = ~BoardBits{0};
        const int bar = least - 1;
        for (int k = 3; k >= 0; --k) {
            if (((bar >> k) & 1) == 0) {
                above |= equal & plane[k];
                equal &= ~plane[k];
            } else {
                equal &= plane[k];
            }
        }
        return above;
    }

    // The origins at which a line of a piece (each of `with`, its blocks
    // `cells` moved to the first line, `step` apart from one line to the
    // next) fills the gaps `gaps` exactly; origins off the board may be
    // among them.
    static BoardBits Filling(BoardBits gaps, uint32_t with, const BoardBits* cells, const int* lowest, int step) {
        BoardBits found = 0;
        const int gap = LowestBit(gaps);
        for (; with != 0; with &= with - 1) {
            const int k = __builtin_ctz(with);
            const int shift = gap - lowest[k];
            const int origin = shift - k * step;
            if (shift >= 0 && origin >= 0 && (cells[k] << shift) == gaps) found |= Bit(origin);
        }
        return found;
    }

    // The origin rows (or columns) of a piece at which one of its rows
    // (`cells` blocks each, `size` of them) leaves a line with as many gaps
    // as a row of the next piece has blocks (bit k of `withAny`: one has k):
    // only there may that piece complete a line the drop crossed.
    static uint32_t CrossLook(const std::array<uint8_t, BoardMask::kMaxSide>& cells, int size,
                              uint64_t withAny, const std::array<uint32_t, BoardMask::kMaxSide + 1>& gapped) {
        uint32_t look = 0;
        for (uint64_t counts = withAny; counts != 0; counts &= counts - 1) {
            const int k = __builtin_ctzll(counts);
            for (int i = 0; i < size; ++i) {
                if (k + cells[i] <= BoardMask::kMaxSide) look |= gapped[k + cells[i]] >> i;
            }
        }
        return look;
    }

    // With two pieces left (`a` to drop, then `b`), when no clear of `b`
    // found before `a`'s drop may win: the drops of `a` that
    // complete nothing and then leave `b` nothing that may win. Such a
    // drop's board is worth at most the lines open now, the holes less
    // those `a`'s lone cells may fill, and the edges changed by `a`'s
    // perimeter less twice its sides that touch; a plain drop of `b` adds
    // at most its gain. With too few sides touching, only a clear by `b`
    // of a line `a` crossed could win, and the drop crosses none that `b`
    // may complete.
    BoardBits PlainLosers(BoardBits bits, const Parts& now, int64_t points, const SearchPiece& a, const SearchPiece& b,
                          BoardBits clearing, const std::array<uint32_t, BoardMask::kMaxSide + 1>& rowsGapped,
                          const std::array<uint32_t, BoardMask::kMaxSide + 1>& colsGapped) {
        static_assert(StrongPolicy::kEdgeCost == 1, "the contact cut counts edges one for one");
        const int64_t ceiling = points + int64_t{StrongPolicy::kOpenLineWorth} * now.open -
                                int64_t{StrongPolicy::kHoleCost} * std::max(0, now.holes - a.lone) - now.edges -
                                a.sides->perimeter + b.gain;
        const int64_t slack = plan.value - ceiling;  // twice the sides touching must exceed it
        if (slack < 0) return 0;
        const int64_t least = slack / 2 + 1;
        const BoardBits touching = least > a.sides->perimeter ? 0 : Touching(bits, *a.sides, static_cast<int>(least));
        return ~touching & ~clearing & ~CrossingCompletable(a, b, rowsGapped, colsGapped);
    }

    // The origins of `a` whose drop crosses a line that `b` may complete
    // after it (a superset of those where it can).
    BoardBits CrossingCompletable(const SearchPiece& a, const SearchPiece& b,
                                  const std::array<uint32_t, BoardMask::kMaxSide + 1>& rowsGapped,
                                  const std::array<uint32_t, BoardMask::kMaxSide + 1>& colsGapped) const {
        const LineSet look{CrossLook(a.lines->colCells, a.lines->width, b.offsets->colCounts, colsGapped),
                           CrossLook(a.lines->rowCells, a.lines->height, b.offsets->rowCounts, rowsGapped)};
        return line_bits::LineCellsOf(look, g_.numberRow, g_.numberCol);
    }

    // One piece's clears on one board, each valued as the last drop: its
    // line points and the board it leaves.
    struct Clears {
        bool valued = false;
        int count = 0;
        uint8_t origin[kMaxOrigins];
        int64_t value[kMaxOrigins];
        int64_t floor = kNone;  // of `above`
        BoardBits above = 0;

        void Value(Search& search, BoardBits bits, const PlacementMask& mask, BoardBits origins) {
            valued = true;
            for (; origins != 0; origins &= origins - 1) {
                ++search.counts.leaves;
                const int o = LowestBit(origins);
                BoardBits after = bits | (mask.shape << o);
                const int lines = ClearLines<Count>(search.g_, after);
                origin[count] = static_cast<uint8_t>(o);
                value[count++] = Brava_GD::GetScore(lines, search.rules_) + PartsOf<Count>(search.g_, after).Value();
            }
        }
        // The origins valued above `least`.
        BoardBits Above(int64_t least) {
            if (least == floor) return above;
            floor = least;
            above = 0;
            for (int i = 0; i < count; ++i) {
                if (value[i] > least) above |= Bit(origin[i]);
            }
            return above;
        }
    };

    // The clears of the last piece (valued in `alone` on the board before
    // `first`'s drop) that may still win after a drop of `first` completing
    // nothing. One that completes no line `first` crossed leaves the board
    // it leaves alone plus `first`'s blocks, which add at most its gain;
    // one that does is found again from the crossed lines.
    BoardBits KnownClears(Clears& alone, BoardBits bits, const SearchPiece& last, BoardBits clearing, int64_t points,
                          const SearchPiece& first) {
        if (!prunes_.bound || !leafSeen_ || clearing == 0) return clearing;
        if (!alone.valued) alone.Value(*this, bits, *last.mask, clearing);
        return alone.Above(plan.value - points - first.gain);
    }

    // Two or three pieces left.
    template <int Left>
    [[gnu::always_inline]] inline void Many(BoardBits bits, const SearchPiece* pieces, const Step& last,
                                            int64_t points, int depth, const Down& down) {
        ++counts.nodes;
        const BoardBits freeCells = ~bits & g_.all;
        BoardBits origins[Left];
        bool anyFits = false;
        for (int p = 0; p < Left; ++p) {
            origins[p] = pieces[p].mask->Origins(freeCells);
            anyFits |= origins[p] != 0;
        }
        if (!anyFits) {
            Leaf(points + Evaluate(bits) - int64_t{StrongPolicy::kUnplacedCost} * Left, depth);
            return;
        }
        const LineGaps gaps(BoardOf(bits));
        // Drops that complete nothing add at most their pieces' gains: the
        // most a sequence without a clear can reach from here.
        int64_t plainCeiling = std::numeric_limits<int64_t>::max();
        Parts now;
        if (prunes_.bound && leafSeen_) {
            int rowCells = 0, colCells = 0;
            int64_t gain = 0;
            for (int p = 0; p < Left; ++p) {
                rowCells += pieces[p].rowMost;
                colCells += pieces[p].colMost;
                gain += pieces[p].gain;
            }
            now = PartsOf<Count>(g_, bits);
            plainCeiling = points + now.Value() + gain;
            // No line that these pieces could complete: nothing below can win.
            if (plainCeiling <= plan.value && gaps.Completable(rowCells, colCells).Empty()) {
                ++counts.boundCuts;
                return;
            }
        }
        BoardBits clearing[Left];
        for (int p = 0; p < Left; ++p) {
            const PlacementMask& mask = *pieces[p].mask;
            clearing[p] = gaps.ClearingAnchors(mask, *pieces[p].lines, origins[p] << mask.anchorShift) >> mask.anchorShift;
        }
        // With two pieces: the lines the other piece could complete after a
        // drop of this one that completes nothing. A line the drop does not
        // cross keeps its gaps; one it crosses loses the drop's blocks.
        LineSet near[2];
        std::array<uint8_t, BoardMask::kMaxSide> rowGaps{}, colGaps{};
        // Each piece's clears on this board alone, valued: the bound of
        // those it makes after the other's drop (see KnownClears).
        Clears alone[Left == 2 ? 2 : 1];
        if constexpr (Left == 2) {
            bool knownMayWin[2] = {false, false};
            for (int p = 0; p < 2; ++p) {
                if (KnownClears(alone[1 - p], bits, pieces[1 - p], clearing[1 - p], points, pieces[p]) != 0) {
                    knownMayWin[p] = true;
                    near[p] = gaps.CompletableBy(*pieces[1 - p].lines);
                }
            }
            const BoardBits empty = ~bits & g_.all;
            // Bit r of rowsGapped[k]: row r has k gaps (the same for columns).
            std::array<uint32_t, BoardMask::kMaxSide + 1> rowsGapped{}, colsGapped{};
            for (int r = 0; r < g_.numberRow; ++r) {
                rowGaps[r] = Count::Of(empty & (g_.bottomRow << (r * g_.numberCol)));
                rowsGapped[rowGaps[r]] |= 1u << r;
            }
            for (int c = 0; c < g_.numberCol; ++c) {
                colGaps[c] = Count::Of(empty & (g_.leftCol << c));
                colsGapped[colGaps[c]] |= 1u << c;
            }
            // When only a clear by the last piece could still win, a drop
            // that completes nothing matters only if it crosses a line it
            // leaves with as many gaps as a line of the last piece has
            // blocks.
            const bool onlyClearsWin = leafSeen_ && plainCeiling <= plan.value;
            for (int p = 0; p < 2; ++p) {
                const SearchPiece& a = pieces[p];
                const SearchPiece& b = pieces[1 - p];
                const bool restOnlyClearing = prunes_.orders && b.order < a.order && UnplacedCannotWin(points);
                if ((onlyClearsWin || restOnlyClearing) && near[p].Empty()) {
                    origins[p] &= clearing[p] | CrossingCompletable(a, b, rowsGapped, colsGapped);
                } else if (leafSeen_ && prunes_.bound && !knownMayWin[p] && a.sides->perimeter <= Sides::kCounted) {
                    const BoardBits cut = origins[p] & PlainLosers(bits, now, points, a, b, clearing[p], rowsGapped, colsGapped);
                    counts.boundCuts += Count::Of(cut);
                    origins[p] &= ~cut;
                }
            }
        }
        const bool symmetric = prunes_.orders && !last.cleared;
        // With clearing first: the drops that complete a line, then the rest.
        for (int round = prunes_.clearingFirst ? 0 : 1; round < 2; ++round) {
            for (int p = 0; p < Left; ++p) {
                const PlacementMask& mask = *pieces[p].mask;
                const bool onlyClearing = symmetric && pieces[p].order < last.order;
                const bool sameTwice = symmetric && &mask == last.mask;
                const BoardBits wanted = onlyClearing ? clearing[p] : origins[p];
                BoardBits drops = !prunes_.clearingFirst ? wanted : round == 0 ? wanted & clearing[p] : wanted & ~clearing[p];
                SearchPiece rest[Left - 1];
                int n = 0;
                for (int q = 0; q < Left; ++q) {
                    if (q != p) rest[n++] = pieces[q];
                }
                for (; drops != 0; drops &= drops - 1) {
                    const int origin = LowestBit(drops);
                    const int anchor = origin + mask.anchorShift;
                    BoardBits after = bits | (mask.shape << origin);
                    const int lines = ((clearing[p] >> origin) & 1) != 0 ? ClearLines<Count>(g_, after) : 0;
                    if (lines == 0 && (onlyClearing || (sameTwice && anchor < last.anchor))) continue;
                    path_[depth] = PolicyMove{pieces[p].order, anchor};
                    const Step step{&mask, pieces[p].order, anchor, lines != 0};
                    Down below;
                    below.cleared = down.cleared || lines != 0;
                    if constexpr (Left == 2) {
                        if (lines == 0) {
                            const int row = origin / g_.numberCol, col = origin % g_.numberCol;
                            const PieceLines& drop = *pieces[p].lines;
                            // A crossed line the next piece may complete: one
                            // with as many gaps left as a row (column) of it
                            // has blocks. That row fills them at one shift
                            // only, from lowest block to lowest gap.
                            LineSet crossed;
                            const LineOffsets& next = *rest[0].offsets;
                            for (int i = 0; i < drop.height; ++i) {
                                const int line = row + i;
                                const uint32_t with = next.rowsWith[rowGaps[line] - drop.rowCells[i]];
                                if (with == 0) continue;
                                const BoardBits gaps = ~after & (g_.bottomRow << (line * g_.numberCol));
                                const BoardBits found = Filling(gaps, with, next.rowCells.data(), next.rowLowest.data(), g_.numberCol);
                                crossed.rows |= static_cast<uint32_t>(found != 0) << line;
                                below.crossClears |= found;
                            }
                            for (int j = 0; j < drop.width; ++j) {
                                const int line = col + j;
                                const uint32_t with = next.colsWith[colGaps[line] - drop.colCells[j]];
                                if (with == 0) continue;
                                const BoardBits gaps = ~after & (g_.leftCol << line);
                                const BoardBits found = Filling(gaps, with, next.colCells.data(), next.colLowest.data(), 1);
                                crossed.cols |= static_cast<uint32_t>(found != 0) << line;
                                below.crossClears |= found;
                            }
                            below.known = true;
                            below.knownClears = clearing[1 - p];
                            below.knownWinners = KnownClears(alone[1 - p], bits, rest[0], clearing[1 - p], points, pieces[p]);
                            const LineSet stay = below.knownWinners != 0 ? near[p] : LineSet{};
                            below.targets.rows = (stay.rows & ~static_cast<uint32_t>(LowBits(drop.height) << row)) | crossed.rows;
                            below.targets.cols = (stay.cols & ~static_cast<uint32_t>(LowBits(drop.width) << col)) | crossed.cols;
                            // Without a clear from here on, nothing below can win.
                            below.mustClear = leafSeen_ && plainCeiling <= plan.value;
                            const bool restOnlyClearing = prunes_.orders && rest[0].order < pieces[p].order;
                            if ((below.mustClear || (restOnlyClearing && UnplacedCannotWin(points))) &&
                                below.targets.Empty()) {
                                ++counts.boundCuts;
                                continue;
                            }
                        }
                    }
                    Node<Left - 1>(after, rest, step, points + Brava_GD::GetScore(lines, rules_), depth + 1, below);
                }
            }
        }
    }

    const G& g_;
    SearchPrunes prunes_;
    Transpositions* table_;
    const RulesConfig& rules_;  // the line points
    PolicyMove path_[3];
    bool leafSeen_ = false;
};

template <typename Count, typename G>
[[gnu::always_inline]] inline PolicyPlan Run(const G& g, BoardBits bits, const SearchPiece* pieces, int count,
                                             const SearchPrunes& prunes, const RulesConfig& rules, SearchCounts* counts) {
    Transpositions& table = ThreadTranspositions();
    table.NextPlan();
    Search<Count, G> search(g, prunes, &table, rules);
    switch (count) {
        case 1: search.template Node<1>(bits, pieces, Step{}, 0, 0); break;
        case 2: search.template Node<2>(bits, pieces, Step{}, 0, 0); break;
        default: search.template Node<3>(bits, pieces, Step{}, 0, 0); break;
    }
    if (counts) *counts = search.counts;
    return search.plan;
}

}  // namespace game::strong_search
