/*
 * Sets up the piece search and picks the move to play. Plan turns the board size into edge and row
 * masks, packs the tray's filled slots into search pieces with bounds and line tables worked out
 * once, then hands both to the search in strong_search. The same search is built for two ways of
 * counting bits, and the processor decides at run time which one Plan calls. Choose runs Plan and
 * keeps just the first move, while Evaluate scores a single board without searching.
 */
#include "game/rules/strong_policy.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "game/rules/gd.h"
#include "game/rules/line_gaps.h"
#include "game/rules/strong_search.h"
#include "platform/engine/wiring_assert.h"

namespace game {

namespace {

using strong_search::Geometry;
using strong_search::HardCount;
using strong_search::SearchPiece;
using strong_search::SoftCount;

// Bit r * numberCol + c is the cell in row r, column c. On 3 rows of 4, leftCol gets bits 0, 4 and
// 8, rightCol 3, 7 and 11, and topRow is the bottom row's 0..3 moved up by 8.
Geometry GeometryOf(int numberRow, int numberCol) {
    Geometry g{numberRow, numberCol, LowBits(numberRow * numberCol), 0, 0, LowBits(numberCol), 0};
    for (int r = 0; r < numberRow; ++r) {
        g.leftCol |= Bit(r * numberCol);
        g.rightCol |= Bit(r * numberCol + numberCol - 1);
    }
    g.topRow = g.bottomRow << ((numberRow - 1) * numberCol);
    return g;
}

// What the bound needs of a piece: the most it can raise the evaluation
// with a drop that completes nothing, and the most blocks it puts in a line.
SearchPiece PieceOf(const Geometry& g, const PlacementMask* mask, int order, const PieceLines* lines,
                    strong_search::LineOffsets* offsets, strong_search::Sides* sides) {
    // The shape's bits depend on the board's width: the cell above the origin is bit 8 on a board
    // 8 wide but bit 10 on one 10 wide, so a mask for another width would give wrong neighbours.
    BP_ASSERT(mask->numberRow == g.numberRow && mask->numberCol == g.numberCol,
              "the search was given a piece's mask made for another board size");
    SearchPiece piece{mask, order, lines, offsets, sides};
    const BoardBits shape = mask->shape;
    // Bit i is set when cell i + 1 belongs to the piece. Column 0 of a row shifts into the last
    // column of the row below, so that column is cleared to keep rows apart.
    const BoardBits right = (shape >> 1) & ~g.rightCol;
    const BoardBits up = shape >> g.numberCol;
    const BoardBits around = right | up | ((shape << 1) & ~g.leftCol) | (shape << g.numberCol);
    // Counts each touching pair once. A 2 x 2 block has 4 pairs, so its perimeter is 4 * 4 - 2 * 4
    // = 8.
    const int inner = PopCount(shape & right) + PopCount(shape & up);
    // Its empty cells had at most this many edges less the ones it shares.
    const int perimeter = 4 * mask->cellCount - 2 * inner;
    // A lone cell of the piece may fill a hole; a cell with a neighbour in
    // the piece covers no hole, as a hole has no empty neighbour.
    const int lone = PopCount(shape & ~around);
    // A diagonal pair has no touching cells: perimeter 8 and lone 2, so its gain is 8 edge costs
    // plus 2 hole costs.
    piece.gain = int64_t{StrongPolicy::kEdgeCost} * perimeter + int64_t{StrongPolicy::kHoleCost} * lone;
    // The cells with no neighbour of the piece to the right, above, to the left and below, in that
    // order. Their counts add up to the perimeter found above.
    sides->outer[0] = shape & ~(shape & right);
    sides->outer[1] = shape & ~(shape & up);
    sides->outer[2] = shape & ~(shape & (shape << 1) & ~g.leftCol);
    sides->outer[3] = shape & ~(shape & (shape << g.numberCol));
    for (const BoardBits outer : sides->outer) sides->perimeter += PopCount(outer);
    piece.lone = lone;
    for (int i = 0; i < lines->height; ++i) {
        piece.rowMost = std::max<int>(piece.rowMost, lines->rowCells[i]);
        if (lines->rowCells[i] == 0) continue;
        // Rows are grouped by how many cells they hold. With 3 cells in row 0 and 1 in row 1,
        // rowsWith[3] is 1, rowsWith[1] is 2 and rowCounts has bits 1 and 3 set. The entries are
        // OR-ed in, so each piece needs its own fresh offsets.
        offsets->rowsWith[lines->rowCells[i]] |= 1u << i;
        offsets->rowCounts |= uint64_t{1} << lines->rowCells[i];
        offsets->rowCells[i] = (shape >> (i * g.numberCol)) & g.bottomRow;
        offsets->rowLowest[i] = LowestBit(offsets->rowCells[i]);
    }
    for (int j = 0; j < lines->width; ++j) {
        piece.colMost = std::max<int>(piece.colMost, lines->colCells[j]);
        if (lines->colCells[j] == 0) continue;
        offsets->colsWith[lines->colCells[j]] |= 1u << j;
        offsets->colCounts |= uint64_t{1} << lines->colCells[j];
        // Moved to column 0, so that columns can be compared whatever their place in the piece.
        offsets->colCells[j] = (shape >> j) & g.leftCol;
        offsets->colLowest[j] = LowestBit(offsets->colCells[j]);
    }
    return piece;
}

// Forced inline so that this body is compiled for its caller's target, which lets PlanHard's
// popcnt setting reach it.
template <typename Count>
[[gnu::always_inline]] inline PolicyPlan PlanWith(const Geometry& g, BoardBits bits, const SearchPiece* pieces,
                                                  int count, const SearchPrunes& prunes, const RulesConfig& rules,
                                                  SearchCounts* counts) {
    if (line_bits::IsGameSize(g.numberRow, g.numberCol)) {
        return strong_search::Run<Count>(strong_search::GameGeometry{}, bits, pieces, count, prunes, rules, counts);
    }
    return strong_search::Run<Count>(g, bits, pieces, count, prunes, rules, counts);
}

PolicyPlan PlanSoft(const Geometry& g, BoardBits bits, const SearchPiece* pieces, int count, const SearchPrunes& prunes,
                    const RulesConfig& rules, SearchCounts* counts) {
    return PlanWith<SoftCount>(g, bits, pieces, count, prunes, rules, counts);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Call only after HasPopcnt returned true; a processor without the instruction would fault here.
[[gnu::target("popcnt")]] PolicyPlan PlanHard(const Geometry& g, BoardBits bits, const SearchPiece* pieces, int count,
                                              const SearchPrunes& prunes, const RulesConfig& rules, SearchCounts* counts) {
    return PlanWith<HardCount>(g, bits, pieces, count, prunes, rules, counts);
}
bool HasPopcnt() {
    static const bool has = __builtin_cpu_supports("popcnt");
    return has;
}
#endif

}  // namespace

namespace strong_search {
// Each thread gets its own table, made on its first call and kept until the thread ends, so
// searches on different threads need no lock. The reference must not outlive that thread.
Transpositions& ThreadTranspositions() {
    static thread_local Transpositions table;
    return table;
}
}  // namespace strong_search

StrongPolicy::StrongPolicy(int numberRow, int numberCol, const RulesConfig& rules)
    : numberRow_(numberRow), numberCol_(numberCol), rules_(rules) {}

int StrongPolicy::Evaluate(const BoardMask& board) const {
    // The search's own form for the game's board, so that tests see it.
    if (line_bits::IsGameSize(numberRow_, numberCol_)) {
        return strong_search::PartsOf<SoftCount>(strong_search::GameGeometry{}, board.Bits()).Value();
    }
    return strong_search::PartsOf<SoftCount>(GeometryOf(numberRow_, numberCol_), board.Bits()).Value();
}

PolicyPlan StrongPolicy::Plan(const BoardMask& board, const Tray& tray, const SearchPrunes& prunes,
                              SearchCounts* counts) const {
    const Geometry g = GeometryOf(numberRow_, numberCol_);
    SearchPiece pieces[3];
    PieceLines lines[3];
    strong_search::LineOffsets offsets[3];
    strong_search::Sides sides[3];
    int count = 0;
    // Empty slots are skipped and the rest packed together, with the slot number kept as the
    // piece's order. With slots 0 and 2 filled, pieces[1] carries order 2. The pieces are given
    // addresses in these local arrays, which last until the search returns.
    for (int slot = 0; slot < 3; ++slot) {
        if (!tray[slot]) continue;
        lines[count] = PieceLines::Of(*tray[slot]);
        pieces[count] = PieceOf(g, tray[slot], slot, &lines[count], &offsets[count], &sides[count]);
        ++count;
    }
    if (count == 0) return {};
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasPopcnt()) return PlanHard(g, board.Bits(), pieces, count, prunes, rules_, counts);
#endif
    return PlanSoft(g, board.Bits(), pieces, count, prunes, rules_, counts);
}

std::optional<PolicyMove> StrongPolicy::Choose(const BoardMask& board, const Tray& tray) const {
    const PolicyPlan plan = Plan(board, tray);
    if (plan.count == 0) return std::nullopt;
    return plan.moves[0];
}

}  // namespace game
