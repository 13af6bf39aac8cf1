#include "game/rules/line_gaps.h"

#include <gtest/gtest.h>

#include <utility>

#include "game/rules/board_rules.h"
#include "game/rules/piece_library.h"
#include "platform/engine/random.h"
#include "rules_test_support.h"

using game::BoardBits;
using game::BoardMask;
using game::BoardRules;
using game::LineGaps;
using game::LineSet;
using game::PieceCells;

namespace {

// Whether each line is full, read cell by cell.
LineSet FullLinesCellByCell(const BoardMask& board) {
    LineSet lines;
    for (int c = 0; c < board.NumberCol(); ++c) {
        bool full = true;
        for (int r = 0; r < board.NumberRow(); ++r) full = full && board.Get(r, c);
        if (full) lines.cols |= 1u << c;
    }
    for (int r = 0; r < board.NumberRow(); ++r) {
        bool full = true;
        for (int c = 0; c < board.NumberCol(); ++c) full = full && board.Get(r, c);
        if (full) lines.rows |= 1u << r;
    }
    return lines;
}

// A board with some lines filled on top of random blocks: full and
// nearly full lines are what the drops are about.
BoardMask LinedBoard(engine::Rng& rng, int rows, int cols) {
    BoardMask board(rows, cols);
    const float density = rng.Range(0.3f, 0.95f);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) board.Set(r, c, rng.Range(0.0f, 1.0f) < density);
    }
    const int lines = rng.Range(0, 3);
    for (int i = 0; i < lines; ++i) {
        if (rng.Range(0, 2) == 0) {
            const int r = rng.Range(0, rows);
            for (int c = 0; c < cols; ++c) board.Set(r, c, true);
        } else {
            const int c = rng.Range(0, cols);
            for (int r = 0; r < rows; ++r) board.Set(r, c, true);
        }
    }
    // Mostly boards as play leaves them, without full lines; some keep theirs.
    if (rng.Range(0, 4) != 0) BoardRules::ClearFullLines(board);
    // Then open a few cells again so that many lines lack one or two blocks.
    for (int i = rng.Range(0, 4); i > 0; --i) board.Set(rng.Range(0, rows), rng.Range(0, cols), false);
    return board;
}

PieceCells RandomPiece(engine::Rng& rng) {
    PieceCells piece;
    const int n = rng.Range(1, 8);
    for (int i = 0; i < n; ++i) piece.Add({rng.Range(-2, 3), rng.Range(-2, 3)});  // may repeat a cell
    return piece;
}

}  // namespace

// Every valid drop, through the line counts, leaves the same board and
// clears the same lines as placing and clearing the whole board.
TEST(LineGaps, DropsMatchPlaceAndClearFullLines) {
    engine::Rng rng(9090);
    const game::PieceLibrary library(rules_test::ShippedTable(), 10, 10);
    const std::pair<int, int> sizes[] = {{10, 10}, {10, 10}, {8, 8}, {7, 12}, {11, 11}, {1, 5}, {5, 1}, {3, 32}};
    int drops = 0, clearing = 0;
    for (int round = 0; round < 3000; ++round) {
        const auto [rows, cols] = sizes[round % std::size(sizes)];
        const BoardMask board = LinedBoard(rng, rows, cols);
        const PieceCells piece = (round % 3 != 0 && rows == 10 && cols == 10)
                                     ? library.Cells(game::TypesAt(rng.Range(0, game::kTypesCount)), rng.Range(0, 4))
                                     : RandomPiece(rng);
        const game::PlacementMask mask = game::PlacementMask::Build(piece, rows, cols);
        const BoardBits anchors = BoardRules::ValidAnchors(board, mask);
        const LineGaps gaps(board);
        const BoardBits clearingAnchors = gaps.ClearingAnchors(mask, anchors);
        ASSERT_EQ(clearingAnchors & ~anchors, BoardBits{0}) << "round " << round;
        ASSERT_EQ(gaps.ClearingAnchors(mask, game::PieceLines::Of(mask), anchors), clearingAnchors);
        for (BoardBits a = anchors; a != 0; a &= a - 1) {
            const int anchor = game::LowestBit(a);
            BoardMask expected = board;
            BoardRules::Place(expected, mask, anchor);
            const LineSet expectedLines = FullLinesCellByCell(expected);
            BoardRules::EmptyLines(expected, expectedLines);

            BoardMask after = board;
            const LineSet lines = LineGaps::Drop(after, mask, anchor, clearingAnchors);
            ASSERT_EQ(lines, expectedLines) << "round " << round << " anchor " << anchor;
            ASSERT_EQ(after, expected) << "round " << round << " anchor " << anchor;
            EXPECT_EQ(((clearingAnchors >> anchor) & 1) != 0, !expectedLines.Empty());
            ++drops;
            clearing += !expectedLines.Empty();
        }
    }
    EXPECT_GT(drops, 10000);
    EXPECT_GT(clearing, 1000);  // the boards did give drops that clear
}

TEST(LineGaps, FullBoardLineMarksEveryAnchorAndNoAnchorsGiveNone) {
    BoardMask board;
    for (int c = 0; c < 10; ++c) board.Set(4, c, true);  // a full row left on the board
    const PieceCells dot{{0, 0}};
    const game::PlacementMask mask = game::PlacementMask::Build(dot, 10, 10);
    const BoardBits anchors = BoardRules::ValidAnchors(board, mask);
    const LineGaps gaps(board);
    EXPECT_EQ(gaps.ClearingAnchors(mask, anchors), anchors);
    EXPECT_EQ(gaps.ClearingAnchors(mask, 0), BoardBits{0});
}

// The game board's word-wise line cells against the cell-by-cell meaning,
// for every set of rows with a spread of column sets.
TEST(LineBits, GameBoardLineCellsAndDetectionMatchCellByCell) {
    for (uint32_t rows = 0; rows < 1024; ++rows) {
        for (uint32_t cols : {0u, 1u, 0x200u, 0x155u, 0x3FFu, rows ^ 0x2A5u}) {
            const LineSet lines{cols & 0x3FF, rows};
            const BoardBits cells = game::line_bits::LineCellsOf(lines, 10, 10);
            BoardMask filled;
            for (int r = 0; r < 10; ++r) {
                for (int c = 0; c < 10; ++c) {
                    const bool in = lines.HasRow(r) || lines.HasCol(c);
                    ASSERT_EQ(((cells >> (r * 10 + c)) & 1) != 0, in) << rows << " " << cols;
                    filled.Set(r, c, in);
                }
            }
            ASSERT_EQ(cells >> 100, BoardBits{0});
            const LineSet found = BoardRules::FullLines(filled);
            ASSERT_EQ(found, FullLinesCellByCell(filled)) << rows << " " << cols;
            BoardMask cleared = filled;
            ASSERT_EQ(BoardRules::ClearFullLines(cleared), found);
            ASSERT_EQ(cleared.Bits(), filled.Bits() & ~BoardRules::LineCells(filled, found));
            ASSERT_EQ(found.Count(), game::PopCount(BoardBits{found.cols}) + game::PopCount(BoardBits{found.rows}));
        }
    }
}

TEST(PieceLines, CountsEachRowAndColumnOfTheBoxOnce) {
    // An L of four: three up the left column, one to the right at the bottom,
    // with the bottom-left cell listed twice.
    const PieceCells piece{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 0}};
    const game::PieceLines lines = game::PieceLines::Of(game::PlacementMask::Build(piece, 10, 10));
    EXPECT_EQ(lines.height, 3);
    EXPECT_EQ(lines.width, 2);
    EXPECT_EQ(lines.rowCells[0], 2);
    EXPECT_EQ(lines.rowCells[1], 1);
    EXPECT_EQ(lines.rowCells[2], 1);
    EXPECT_EQ(lines.colCells[0], 3);
    EXPECT_EQ(lines.colCells[1], 1);
    // Too tall for a board of two rows: nothing to count.
    EXPECT_EQ(game::PieceLines::Of(game::PlacementMask::Build(piece, 2, 10)).height, 0);
}

// The game board's word-wise full-line test against the cell-by-cell
// meaning: lined boards (full lines, lines one or two blocks short), and
// every row's 1024 patterns in every row, where a carry could leak.
TEST(LineBits, GameBoardFullTestMatchesCellByCell) {
    auto check = [](const BoardMask& board, const char* what) {
        const LineSet expected = FullLinesCellByCell(board);
        const BoardBits rows = game::line_bits::GameFull::Rows(board.Bits());
        for (int r = 0; r < 10; ++r) {
            ASSERT_EQ(((rows >> (10 * r + 9)) & 1) != 0, expected.HasRow(r)) << what << " row " << r;
        }
        ASSERT_EQ(rows & ~(game::line_bits::RowStarts(10, 10) << 9), BoardBits{0}) << what;
        ASSERT_EQ(game::line_bits::GameFull::Cols(board.Bits()), expected.cols) << what;
        ASSERT_EQ(game::line_bits::GameFull::Any(board.Bits()), !expected.Empty()) << what;
    };
    engine::Rng rng(4417);
    for (int round = 0; round < 4000; ++round) check(LinedBoard(rng, 10, 10), "lined board");
    for (int r = 0; r < 10; ++r) {
        for (uint32_t pattern = 0; pattern < 1024; ++pattern) {
            // The other rows full or empty, so that carries from or into them show.
            BoardMask board;
            const bool othersFull = (pattern & 1) != 0;
            for (int rr = 0; rr < 10; ++rr) {
                for (int c = 0; c < 10; ++c) board.Set(rr, c, rr == r ? ((pattern >> c) & 1) != 0 : othersFull);
            }
            check(board, "row pattern");
        }
    }
}
