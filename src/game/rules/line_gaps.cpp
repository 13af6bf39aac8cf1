#include "game/rules/line_gaps.h"

#include <algorithm>

namespace game {

PieceLines PieceLines::Of(const PlacementMask& mask) {
    PieceLines lines;
    if (mask.origins == 0) return lines;  // fits nowhere: no line to count
    for (BoardBits shape = mask.shape; shape != 0; shape &= shape - 1) {
        const int index = LowestBit(shape);
        const int row = index / mask.numberCol;
        const int col = index % mask.numberCol;
        ++lines.rowCells[row];
        ++lines.colCells[col];
        lines.height = std::max(lines.height, row + 1);
        lines.width = std::max(lines.width, col + 1);
    }
    return lines;
}

namespace {

// Bit counts: written out (any x86-64), or the popcnt instruction in the
// copy made for processors that have it.
struct SoftCount {
    static int Of(uint64_t x) { return PopCount64(x); }
};
struct HardCount {
    [[gnu::always_inline]] static inline int Of(uint64_t x) { return __builtin_popcountll(x); }
};

}  // namespace

// Only the counts a line can have are emptied; a board is read a 64-bit
// word at a time. Rows and Cols are the size when it is known while
// compiling (the game's board: every shift a constant), else 0.
template <typename Count, int Rows, int Cols>
[[gnu::always_inline]] inline void LineGaps::Build(const BoardMask& board) {
    const int numberRow = Rows != 0 ? Rows : numberRow_;
    const int numberCol = Cols != 0 ? Cols : numberCol_;
    std::fill(rowsWith_.begin(), rowsWith_.begin() + numberCol + 1, 0u);
    std::fill(colsWith_.begin(), colsWith_.begin() + numberRow + 1, 0u);
    const BoardBits empty = board.EmptyCells();
    const auto lo = static_cast<uint64_t>(empty);
    const auto hi = static_cast<uint64_t>(empty >> 64);
    const BoardBits rowCells = LowBits(numberCol);
#pragma GCC unroll 32
    for (int r = 0; r < numberRow; ++r) {
        const BoardBits row = (empty >> (r * numberCol)) & rowCells;
        rowsWith_[Count::Of(static_cast<uint64_t>(row)) + Count::Of(static_cast<uint64_t>(row >> 64))] |= 1u << r;
    }
    const BoardBits colCells = line_bits::RowStarts(numberRow, numberCol);
    const auto colLo = static_cast<uint64_t>(colCells);
    const auto colHi = static_cast<uint64_t>(colCells >> 64);
#pragma GCC unroll 32
    for (int c = 0; c < numberCol; ++c) {
        // Shifting the board, not the column, keeps every count below 64.
        const uint64_t cellsLo = ((lo >> c) | (c == 0 ? 0 : hi << (64 - c))) & colLo;
        const uint64_t cellsHi = (hi >> c) & colHi;
        colsWith_[Count::Of(cellsLo) + Count::Of(cellsHi)] |= 1u << c;
    }
    anyFull_ = (rowsWith_[0] | colsWith_[0]) != 0;
}

// The game's board with its size known while compiling, any other with it read at run time.
template <typename Count>
[[gnu::always_inline]] inline void LineGaps::BuildSized(const BoardMask& board) {
    if (line_bits::IsGameSize(numberRow_, numberCol_)) {
        Build<Count, BoardMask::kGameRows, BoardMask::kGameCols>(board);
    } else {
        Build<Count, 0, 0>(board);
    }
}

void LineGaps::BuildSoft(const BoardMask& board) { BuildSized<SoftCount>(board); }

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("popcnt")]] void LineGaps::BuildHard(const BoardMask& board) { BuildSized<HardCount>(board); }
#endif

LineGaps::LineGaps(const BoardMask& board) : numberRow_(board.NumberRow()), numberCol_(board.NumberCol()) {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool hasPopcnt = __builtin_cpu_supports("popcnt");
    if (hasPopcnt) {
        BuildHard(board);
        return;
    }
#endif
    BuildSoft(board);
}

BoardBits LineGaps::ClearingAnchors(const PlacementMask& mask, const PieceLines& lines, BoardBits anchors) const {
    if (anchors == 0 || anyFull_) return anchors;
    // Origins (lower-left corners of the piece's box) whose row i or column
    // j meets a line with exactly as many empty cells as the piece puts there.
    uint32_t rows = 0, cols = 0;
    for (int i = 0; i < lines.height; ++i) {
        if (lines.rowCells[i] != 0) rows |= rowsWith_[lines.rowCells[i]] >> i;
    }
    for (int j = 0; j < lines.width; ++j) {
        if (lines.colCells[j] != 0) cols |= colsWith_[lines.colCells[j]] >> j;
    }
    if ((rows | cols) == 0) return 0;
    const BoardBits origins = line_bits::LineCellsOf(LineSet{cols, rows}, numberRow_, numberCol_);
    return anchors & (origins << mask.anchorShift);
}

}  // namespace game
