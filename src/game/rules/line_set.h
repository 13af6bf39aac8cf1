#pragma once
#include <cstdint>

#include "game/rules/board_mask.h"

namespace game {

// A set of board lines: bit c of `cols` is column c, bit r of `rows` is row r.
struct LineSet {
    uint32_t cols = 0;
    uint32_t rows = 0;

    int Count() const { return Empty() ? 0 : PopCount(BoardBits{cols} | (BoardBits{rows} << 32)); }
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

inline LineSet FullLinesOf(BoardBits bits, int numberRow, int numberCol) {
    if (numberRow == BoardMask::kGameRows && numberCol == BoardMask::kGameCols) {
        // In 64-bit words, which is twice as fast as 128-bit shifts: rows
        // 0-5 lie in the low word, rows 7-9 in `hi` from its bit 0, and row
        // 6 straddles the two halves of the board bits.
        const auto lo = static_cast<uint64_t>(bits);
        const auto hi = static_cast<uint64_t>(bits >> 70);
        const auto row6 = static_cast<uint64_t>(bits >> 60) & 0x3FF;
        const uint64_t cols = SpanAndFixed<6, 10>(lo) & SpanAndFixed<3, 10>(hi) & row6;
        const uint64_t rowsLo = SpanAndFixed<10, 1>(lo) & 0x0004010040100401ull;  // starts of rows 0-5
        const uint64_t rowsHi = SpanAndFixed<10, 1>(hi) & 0x0000000000100401ull;  // starts of rows 7-9
        LineSet lines;
        lines.cols = static_cast<uint32_t>(cols & 0x3FF);
        if ((rowsLo | rowsHi | (row6 == 0x3FF)) != 0) {
            for (int r = 0; r < 6; ++r) lines.rows |= static_cast<uint32_t>((rowsLo >> (r * 10)) & 1) << r;
            lines.rows |= static_cast<uint32_t>(row6 == 0x3FF) << 6;
            for (int r = 0; r < 3; ++r) lines.rows |= static_cast<uint32_t>((rowsHi >> (r * 10)) & 1) << (r + 7);
        }
        return lines;
    }
    return LinesFrom(SpanAnd(bits, numberRow, numberCol), SpanAnd(bits, numberCol, 1) & RowStarts(numberRow, numberCol),
                     numberCol);
}

inline BoardBits LineCellsOf(LineSet lines, int numberRow, int numberCol) {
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
