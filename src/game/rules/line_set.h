#pragma once
#include <cstdint>

#include "game/rules/board_mask.h"

namespace game {

// A set of board lines: bit c of `cols` is column c, bit r of `rows` is row r.
struct LineSet {
    uint32_t cols = 0;
    uint32_t rows = 0;

    int Count() const { return Empty() ? 0 : PopCount64(uint64_t{cols} | (uint64_t{rows} << 32)); }
    bool Empty() const { return cols == 0 && rows == 0; }
    bool HasCol(int c) const { return ((cols >> c) & 1u) != 0; }
    bool HasRow(int r) const { return ((rows >> r) & 1u) != 0; }
    bool operator==(const LineSet&) const = default;
};

// Bit-parallel line detection on BoardBits, kept inline because every drop
// and every search step runs it.
namespace line_bits {

// Bit i of the result is set when bits i, i + stride, ..., i + (n - 1) * stride
// of x are all set: log2(n) shifted ANDs instead of n. `run` holds, at bit
// i, whether the `span` bits from i on are set.
inline BoardBits SpanAnd(BoardBits x, int n, int stride) {
    BoardBits result = ~BoardBits{0};
    BoardBits run = x;
    int offset = 0;
    for (int span = 1; span <= n; span <<= 1) {
        if (n & span) {
            result &= run >> (offset * stride);
            offset += span;
        }
        if ((span << 1) <= n) run &= run >> (span * stride);
    }
    return result;
}

// The same with the size known at compile time, so that every shift is a
// constant (the game's 10 x 10 board).
template <int N, int Stride, int Span = 1, int Offset = 0, typename Word>
inline Word SpanAndFixed(Word run, Word result = ~Word{0}) {
    if constexpr (Span > N) {
        return result;
    } else {
        constexpr bool take = (N & Span) != 0;
        if constexpr (take) result &= run >> (Offset * Stride);
        if constexpr ((Span << 1) > N) {
            return result;
        } else {
            return SpanAndFixed<N, Stride, (Span << 1), Offset + (take ? Span : 0), Word>(
                run & (run >> (Span * Stride)), result);
        }
    }
}

constexpr BoardBits RowStarts(int numberRow, int numberCol) {
    BoardBits starts = 0;
    for (int r = 0; r < numberRow; ++r) starts |= Bit(r * numberCol);
    return starts;
}

// Full columns from the column-wise AND, full rows from the row-wise AND
// read at each row's first cell.
inline LineSet LinesFrom(BoardBits colsFull, BoardBits rowsFull, int numberCol) {
    LineSet lines;
    lines.cols = static_cast<uint32_t>(colsFull & LowBits(numberCol));
    while (rowsFull != 0) {
        lines.rows |= 1u << (LowestBit(rowsFull) / numberCol);
        rowsFull &= rowsFull - 1;
    }
    return lines;
}

// The game's 10 x 10 board in 64-bit words, which is twice as fast as
// 128-bit shifts: rows 0-5 lie in the low word, rows 7-9 in `hi` from its
// bit 0, and row 6 straddles the two halves of the board bits. Full rows are
// kept as their first cell's bit (row r of `lo` at bit 10 r, row 7 + r of
// `hi` at bit 10 r), so that one multiplication by 0x3FF turns them into
// the rows' cells and another one packs them into a row set.
struct GameLines {
    uint64_t cols = 0;    // bit c: column c is full
    uint64_t rowsLo = 0;  // rows 0-5
    uint64_t rowsHi = 0;  // rows 7-9
    bool row6 = false;

    static GameLines Of(BoardBits bits) {
        const auto lo = static_cast<uint64_t>(bits);
        const auto hi = static_cast<uint64_t>(bits >> 70);
        const auto row6 = static_cast<uint64_t>(bits >> 60) & 0x3FF;
        // Both words at once, one SSE2 shift per step (no target flag
        // needed on x86-64): rows along each word, and columns over three
        // rows, which for `lo` gives rows 0-2 at bit c and rows 3-5 at 30 + c.
        using Lanes = uint64_t __attribute__((vector_size(16)));
        const Lanes words{lo, hi};
        const Lanes rows = SpanAndFixed<10, 1>(words);
        const Lanes cols = SpanAndFixed<3, 10>(words);
        GameLines g;
        g.cols = cols[0] & (cols[0] >> 30) & cols[1] & row6;
        g.rowsLo = rows[0] & 0x0004010040100401ull;  // starts of rows 0-5
        g.rowsHi = rows[1] & 0x0000000000100401ull;  // starts of rows 7-9
        g.row6 = row6 == 0x3FF;
        return g;
    }
    bool Any() const { return (cols | rowsLo | rowsHi | static_cast<uint64_t>(row6)) != 0; }

    // Bits at 10 i (i = 0..5) packed to bits 0..5: each bit 10 i meets the
    // factor bit 50 - 9 i at bit 50 + i; every other product lands at or
    // above bit 60 or, all of them summed, below bit 50.
    static uint32_t PackRowStarts(uint64_t starts) {
        constexpr uint64_t kPack = (1ull << 50) | (1ull << 41) | (1ull << 32) | (1ull << 23) | (1ull << 14) | (1ull << 5);
        return static_cast<uint32_t>(((starts * kPack) >> 50) & 0x3F);
    }
    LineSet Lines() const {
        LineSet lines;
        lines.cols = static_cast<uint32_t>(cols);
        lines.rows = PackRowStarts(rowsLo) | (static_cast<uint32_t>(row6) << 6) | (PackRowStarts(rowsHi) << 7);
        return lines;
    }
    // Every cell of the full lines: the column bits copied into each row,
    // the row starts widened to whole rows.
    BoardBits Cells() const {
        const uint64_t colsLo = cols * 0x0004010040100401ull;  // rows 0-5
        const uint64_t colsHi = cols * 0x0000000040100401ull;  // rows 6-9 from bit 60
        const uint64_t rowCellsLo = rowsLo * 0x3FF;
        const uint64_t rowCellsHi = rowsHi * 0x3FF;
        return BoardBits{colsLo | rowCellsLo} | (BoardBits{colsHi} << 60) | (BoardBits{row6 ? 0x3FFull : 0} << 60) |
               (BoardBits{rowCellsHi} << 70);
    }
};

// Full lines of the game's board in a few word operations, for the
// question asked at every drop: is anything full at all?
struct GameFull {
    // Adding 1 to the low nine cells of each row carries into its tenth
    // cell exactly when those nine are all set, and never further; a row is
    // full when that carry meets a set tenth cell. Bit 10 r + 9: row r full.
    static BoardBits Rows(BoardBits bits) {
        constexpr BoardBits kStarts = RowStarts(BoardMask::kGameRows, BoardMask::kGameCols);
        constexpr BoardBits kLowNine = kStarts * 0x1FF;
        constexpr BoardBits kTenth = kStarts << 9;
        return ((bits & kLowNine) + kStarts) & bits & kTenth;
    }
    // Bit c: column c full. Rows r and r + 5 are ANDed in one step (rows
    // 0-4 in the low word), then those five rows with each other.
    static uint64_t Cols(BoardBits bits) {
        const auto pairs = static_cast<uint64_t>(bits & (bits >> 50));
        const uint64_t two = pairs & (pairs >> 10);
        const uint64_t four = two & (two >> 20);
        return four & (pairs >> 40) & 0x3FF;
    }
    static bool Any(BoardBits bits) { return (Rows(bits) | Cols(bits)) != 0; }
};

inline bool IsGameSize(int numberRow, int numberCol) {
    return numberRow == BoardMask::kGameRows && numberCol == BoardMask::kGameCols;
}

inline LineSet FullLinesOf(BoardBits bits, int numberRow, int numberCol) {
    if (IsGameSize(numberRow, numberCol)) return GameFull::Any(bits) ? GameLines::Of(bits).Lines() : LineSet{};
    return LinesFrom(SpanAnd(bits, numberRow, numberCol), SpanAnd(bits, numberCol, 1) & RowStarts(numberRow, numberCol),
                     numberCol);
}

inline BoardBits LineCellsOf(LineSet lines, int numberRow, int numberCol) {
    if (IsGameSize(numberRow, numberCol)) {
        // Rows spread to their first cells' bits (bit i to bit 10 i: bit i
        // meets the factor bit 9 i; every other product has a place of its
        // own off the row starts, so nothing carries), then widened.
        constexpr uint64_t kSpread = (1ull << 0) | (1ull << 9) | (1ull << 18) | (1ull << 27) | (1ull << 36) | (1ull << 45);
        GameLines g;
        g.cols = lines.cols & 0x3FF;
        g.rowsLo = (uint64_t{lines.rows & 0x3F} * kSpread) & 0x0004010040100401ull;
        g.row6 = lines.HasRow(6);
        g.rowsHi = (uint64_t{(lines.rows >> 7) & 0x7} * kSpread) & 0x0000000000100401ull;
        return g.Cells();
    }
    // Columns: the column bits copied into every row, doubling the copies.
    BoardBits cells = lines.cols;
    for (int copies = 1; copies < numberRow; copies <<= 1) cells |= cells << (copies * numberCol);
    cells &= LowBits(numberRow * numberCol);
    for (uint32_t rows = lines.rows; rows != 0; rows &= rows - 1) {
        cells |= LowBits(numberCol) << (__builtin_ctz(rows) * numberCol);
    }
    return cells;
}

}  // namespace line_bits

}  // namespace game
