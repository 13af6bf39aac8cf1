/*
 * Checks the board rules: where a piece may go, which lines a drop completes and what it earns,
 * and the order in which blocks turn grey or are thinned out. The fast bit scans and the line
 * clearing are compared with slow loops over single cells on random boards of several sizes, with
 * fixed seeds so that a failing round can be repeated. Smaller boards worked out by hand pin down
 * scores, thresholds and tie-breaks. Scripted random numbers make the grey and thinning orders
 * exact. Board text lists the top row first, while row 0 is the bottom one.
 */
#include "game/rules/board_rules.h"

#include <gtest/gtest.h>

#include "game/rules/rules_config.h"
#include "game/rules/piece_library.h"
#include "platform/engine/random.h"
#include "rules_test_support.h"

using game::BoardBits;
using game::BoardMask;
using game::BoardRules;
using game::LineSet;
using game::PieceCells;
using game::Vec2;
using rules_test::Board;

namespace {

const PieceCells kLine3{{0, 0}, {0, 1}, {0, 2}};
// Turned once, the line hangs down from its anchor: at anchor row r it covers rows r - 3 to r, so
// row 3 is the lowest that works.
const PieceCells kLine4Upright = PieceCells{{0, 0}, {0, 1}, {0, 2}, {0, 3}}.Rotated(1);  // anchor on top

// The scans done the slow way: InvalidPoint on every anchor cell in row-major order.
BoardBits AnchorsCellByCell(const BoardMask& board, const PieceCells& piece) {
    BoardBits anchors = 0;
    for (int r = 0; r < board.NumberRow(); ++r) {
        for (int c = 0; c < board.NumberCol(); ++c) {
            // Cells are numbered row by row: on ten columns, (2, 6) is bit 26. A scan from the
            // lowest bit thus meets the lowest row first, then the lowest column.
            if (!BoardRules::InvalidPoint(board, piece, r, c)) anchors |= game::Bit(r * board.NumberCol() + c);
        }
    }
    return anchors;
}

using rules_test::RandomBoard;

}  // namespace

TEST(BoardRulesAnchor, BordersAndBlocks) {
    BoardMask board;
    board.Set(5, 5, true);
    // With a block at (5, 5), the flat line at (5, 3) covers columns 3 to 5 and hits it, while (5,
    // 2) ends at column 4 and (5, 6) starts beyond it. At (0, 8) the line would need column 10.
    // The upright line at (8, 5) covers rows 5 to 8 and hits the block with its lowest cell.
    const struct {
        const PieceCells* piece;
        int row, col;
        bool invalid;
    } cases[] = {
        {&kLine3, 0, 0, false},        {&kLine3, 0, 7, false},   {&kLine3, 0, 8, true},
        {&kLine3, 9, 0, false},        {&kLine3, 10, 0, true},   {&kLine3, -1, 0, true},
        {&kLine3, 0, -1, true},        {&kLine3, 5, 3, true},    {&kLine3, 5, 6, false},
        {&kLine3, 5, 2, false},        {&kLine4Upright, 3, 0, false}, {&kLine4Upright, 2, 0, true},
        {&kLine4Upright, 9, 9, false}, {&kLine4Upright, 8, 5, true}, {&kLine4Upright, 10, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoardRules::InvalidPoint(board, *c.piece, c.row, c.col), c.invalid)
            << "anchor (" << c.row << ", " << c.col << ")";
    }
}

TEST(BoardRulesAnchor, AnchorIsTheFirstCellNotTheLowestLeft) {
    // The same cells in another order: the anchor moves with the first cell.
    const PieceCells lowFirst{{0, 0}, {1, 0}};
    // Same shape, but the anchor is now the upper cell, so each valid anchor lies one row higher:
    // the first fit is (1, 0) although the piece rests on row 0.
    const PieceCells highFirst{{1, 0}, {0, 0}};
    BoardMask board;
    EXPECT_FALSE(BoardRules::InvalidPoint(board, lowFirst, 0, 0));
    EXPECT_TRUE(BoardRules::InvalidPoint(board, highFirst, 0, 0));  // the other cell would be row -1
    EXPECT_FALSE(BoardRules::InvalidPoint(board, highFirst, 1, 0));
    EXPECT_EQ(BoardRules::GetPlacePattem(board, highFirst), (Vec2{1, 0}));
}

TEST(BoardRulesScan, BitParallelScansMatchTheCellByCellRule) {
    engine::Rng rng(20240601);
    const game::PieceLibrary library(rules_test::ShippedTable(), 10, 10);
    const std::pair<int, int> sizes[] = {{10, 10}, {8, 8}, {7, 12}, {11, 11}, {1, 5}, {12, 10}, {3, 32}};
    int checked = 0;
    for (int round = 0; round < 3000; ++round) {
        const auto [rows, cols] = sizes[round % std::size(sizes)];
        const BoardMask board = RandomBoard(rng, rows, cols, rng.Range(0.0f, 0.9f));
        PieceCells piece = rules_test::RandomPiece(rng, 9);
        // Even rounds use a shipped piece, odd ones a random one. There are seven sizes, an odd
        // number, so every size meets both kinds.
        if (round % 2 == 0) {
            piece = library.Cells(game::TypesAt(rng.Range(0, game::kTypesCount)), rng.Range(0, 4));
        }
        const BoardBits expected = AnchorsCellByCell(board, piece);
        ASSERT_EQ(BoardRules::ValidAnchors(board, piece), expected) << "round " << round;
        // The origins are the anchors less the anchor's offset, in the same order.
        const game::PlacementMask mask = game::PlacementMask::Build(piece, rows, cols);
        ASSERT_EQ(mask.Origins(board.EmptyCells()) << mask.anchorShift, expected) << "round " << round;
        EXPECT_EQ(BoardRules::InvalidPlacePattem(board, piece), expected == 0);
        EXPECT_EQ(BoardRules::ValidPlaceMoreThanOne(board, piece), game::PopCount(expected) >= 2);
        const Vec2 first = BoardRules::GetPlacePattem(board, piece);
        if (expected == 0) {
            // No fit and a fit at the corner both give (0, 0); only InvalidPlacePattem tells the
            // two apart.
            EXPECT_EQ(first, (Vec2{0, 0}));
        } else {
            const int index = game::LowestBit(expected);
            EXPECT_EQ(first, (Vec2{index / cols, index % cols}));
        }
        const engine::Vec2 pos = BoardRules::PosValidPattem(board, piece);
        // The position is x then y, that is column then row, the reverse of the cell's row and
        // column.
        EXPECT_EQ(pos, (engine::Vec2{static_cast<float>(first.C), static_cast<float>(first.R)}));
        checked += expected != 0;
    }
    EXPECT_GT(checked, 500);  // the boards were not all hopeless
}

TEST(BoardRulesScan, FirstFitIsLowestRowThenLowestColumn) {
    const BoardMask board = Board({
        "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX",
        "XXXXXXXXXX", ".XXXXXXXXX", "XXXXXX.XXX", "XXXXXXXXXX", "XXXXXXXXXX",
    });
    const PieceCells dot{{0, 0}};
    // The holes are at (2, 6) and (3, 0). The lower row wins although its column is larger; once
    // that hole is filled, the other is found.
    EXPECT_EQ(BoardRules::GetPlacePattem(board, dot), (Vec2{2, 6}));
    EXPECT_EQ(BoardRules::PosValidPattem(board, dot), (engine::Vec2{6, 2}));
    EXPECT_TRUE(BoardRules::ValidPlaceMoreThanOne(board, dot));
    BoardMask one = board;
    one.Set(2, 6, true);
    EXPECT_FALSE(BoardRules::ValidPlaceMoreThanOne(one, dot));
    EXPECT_FALSE(BoardRules::InvalidPlacePattem(one, dot));
    EXPECT_EQ(BoardRules::GetPlacePattem(one, dot), (Vec2{3, 0}));
}

TEST(BoardRulesScan, NoFitGivesOriginAndPiecesLargerThanTheBoardFitNowhere) {
    BoardMask full;
    full.SetBits(full.AllCells());
    EXPECT_TRUE(BoardRules::InvalidPlacePattem(full, kLine3));
    EXPECT_EQ(BoardRules::PosValidPattem(full, kLine3), (engine::Vec2{0, 0}));
    EXPECT_EQ(BoardRules::GetPlacePattem(full, kLine3), (Vec2{0, 0}));
    // Four rows and two columns: a flat line of three is too wide, but upright it needs only three
    // rows and one column.
    const BoardMask narrow(4, 2);
    EXPECT_TRUE(BoardRules::InvalidPlacePattem(narrow, kLine3));
    EXPECT_FALSE(BoardRules::InvalidPlacePattem(narrow, kLine3.Rotated(1)));
}

class BoardRulesDrop : public ::testing::Test {
protected:
    game::RulesConfig rules;
};

TEST_F(BoardRulesDrop, RowAndColumnTogetherCountTwoAndTheCrossingIsRemovedOnce) {
    // Row 0 misses (0,0) and (0,1); column 0 misses (0,0) and (1,0).
    BoardMask board = Board({
        "X.........", "X.........", "X.........", "X.........", "X.........",
        "X.........", "X.........", "X.........", ".X........", "..XXXXXXXX",
    });
    const PieceCells corner{{0, 0}, {0, 1}, {1, 0}};
    // Asks which lines a drop would complete without leaving the piece on the board. Had the
    // second call kept its cells around (4, 4), they would show up in the final board below.
    EXPECT_EQ(BoardRules::CheckGridFillTest(board, corner, 0, 0), (LineSet{0b1, 0b1}));
    EXPECT_TRUE(BoardRules::CheckGridFillTest(board, corner, 4, 4).Empty());

    const Vec2 placed[] = {{0, 0}, {0, 1}, {1, 0}};
    // Puts the placed cells on the board, then removes the full lines, so the board must come in
    // without the piece.
    const game::DropResult drop = BoardRules::CheckGrid(board, placed, rules);
    EXPECT_EQ(drop.lines, (LineSet{0b1, 0b1}));
    EXPECT_EQ(drop.numberLine, 2);
    EXPECT_EQ(drop.score, 40);
    // Two lines earn 40, and each of the three placed cells adds one point.
    EXPECT_EQ(drop.points, 43);
    EXPECT_FALSE(drop.special);
    // Score points: column 0 gives (0,0) and (1,0); row 0 gives (0,0) and (0,1).
    EXPECT_FLOAT_EQ(drop.scoreX, (0 + 0 + 0 + 1) / 4.0f);
    EXPECT_FLOAT_EQ(drop.scoreY, (0 + 1 + 0 + 0) / 4.0f);
    EXPECT_EQ(board, Board({
        "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".X........", "..........",
    }));
}

TEST_F(BoardRulesDrop, EightOrMoreLinesEarnAThousand) {
    // The diagonal is empty; dropping its first four cells completes rows and
    // columns 0..3 while rows and columns 4..9 keep their diagonal hole.
    BoardMask board;
    board.SetBits(board.AllCells());
    for (int i = 0; i < 10; ++i) board.Set(i, i, false);
    // The cells need not touch each other; CheckGrid takes any list of empty cells as one drop.
    // Four rows and four columns fill up, giving 8 lines, and 1000 + 4 cells = 1004 points.
    const Vec2 placed[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    const game::DropResult drop = BoardRules::CheckGrid(board, placed, rules);
    EXPECT_EQ(drop.numberLine, 8);
    EXPECT_EQ(drop.score, 1000);
    EXPECT_EQ(drop.points, 1004);
    EXPECT_TRUE(drop.special);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 10; ++c) EXPECT_FALSE(board.Get(r, c) || board.Get(c, r));
    }
    // What is left is the 6 x 6 square of rows and columns 4 to 9 without its six diagonal holes,
    // 30 blocks.
    EXPECT_EQ(board.Count(), 6 * 6 - 6);
}

TEST_F(BoardRulesDrop, SpecialFollowsTheRulesThreshold) {
    // A 3 x 3 square completing rows 0-2 only.
    const BoardMask start = Board({
        "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "...XXXXXXX", "...XXXXXXX", "...XXXXXXX",
    });
    const Vec2 square[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    // CheckGrid changes the board it is given, so each run starts again from a copy.
    BoardMask board = start;
    game::DropResult drop = BoardRules::CheckGrid(board, square, rules);
    EXPECT_EQ(drop.numberLine, 3);
    EXPECT_TRUE(drop.special);
    EXPECT_EQ(drop.score, 80);
    EXPECT_EQ(board.Count(), 0);

    // Three lines reach the default threshold but not four, so the same drop stops being special.
    rules.numberLineSpecial = 4;
    board = start;
    EXPECT_FALSE(BoardRules::CheckGrid(board, square, rules).special);
    // The line scores are indexed by lines - 1, so index 2 is the score for three lines. The nine
    // cells of the square still add their nine points.
    rules.scoreLine[2] = 99;
    board = start;
    EXPECT_EQ(BoardRules::CheckGrid(board, square, rules).points, 99 + 9);
}

TEST_F(BoardRulesDrop, NoLineEarnsOnePointPerBlockAndNoScorePosition) {
    BoardMask board;
    // With no full line the blocks stay where they were dropped, and the points are the two cells
    // alone.
    const Vec2 placed[] = {{4, 4}, {4, 5}};
    const game::DropResult drop = BoardRules::CheckGrid(board, placed, rules);
    EXPECT_EQ(drop.numberLine, 0);
    EXPECT_EQ(drop.score, 0);
    EXPECT_EQ(drop.points, 2);
    EXPECT_EQ(board.Count(), 2);
}

TEST(BoardRulesLines, ClearFullLinesMatchesALineByLineCheck) {
    engine::Rng rng(77);
    const std::pair<int, int> sizes[] = {{10, 10}, {8, 8}, {7, 12}, {11, 11}, {1, 5}, {5, 1}};
    for (int round = 0; round < 2000; ++round) {
        const auto [rows, cols] = sizes[round % std::size(sizes)];
        BoardMask board = RandomBoard(rng, rows, cols, 0.93f);
        LineSet expected;
        for (int c = 0; c < cols; ++c) {
            bool full = true;
            for (int r = 0; r < rows; ++r) full = full && board.Get(r, c);
            if (full) expected.cols |= 1u << c;
        }
        for (int r = 0; r < rows; ++r) {
            bool full = true;
            for (int c = 0; c < cols; ++c) full = full && board.Get(r, c);
            if (full) expected.rows |= 1u << r;
        }
        BoardMask cleared = board;
        // Works on a copy, because the board as it was is needed below to tell which cells had to
        // go.
        ASSERT_EQ(BoardRules::ClearFullLines(cleared), expected) << "round " << round;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const bool inLine = expected.HasRow(r) || expected.HasCol(c);
                // A cell goes if its row or its column was full before the clear, and nothing else
                // moves: blocks do not fall into the gap.
                ASSERT_EQ(cleared.Get(r, c), board.Get(r, c) && !inLine);
            }
        }
    }
}

TEST(BoardRulesGray, LevelsFromTheRandomValue) {
    const struct {
        float v;
        float gray;
    } cases[] = {{0.0f, 0.1f}, {0.1f, 0.1f}, {0.11f, 0.5f}, {0.3f, 0.5f}, {0.31f, 0.9f}, {1.0f, 0.9f}};
    for (const auto& c : cases) EXPECT_EQ(BoardRules::GetRandGray(c.v, 0.1f, 0.5f, 0.9f), c.gray) << c.v;
}

TEST(BoardRulesGray, EveryBlockGreysOnceInPickOrder) {
    BoardMask board(2, 2);
    board.Set(0, 1, true);
    board.Set(1, 0, true);
    rules_test::ScriptedRandom random;
    // List (0,0) (0,1) (1,0) (1,1): pick index 1 -> (0,1); then (0,0) (1,0) (1,1): pick 2 -> (1,1);
    // then (0,0) (1,0): pick 1 -> (1,0); then (0,0).
    random.ints = {1, 2, 1, 0};
    // Only picks that hit a block use up a value: (0, 1) takes 0.05 and gets the first grey, the
    // empty (1, 1) takes none, and (1, 0) takes 0.95 and gets the last.
    random.values = {0.05f, 0.95f};
    const auto steps = BoardRules::GrayScaleOrder(board, 0.0f, 0.5f, 1.0f, random);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].cell, (Vec2{0, 1}));
    EXPECT_EQ(steps[0].gray, 0.0f);
    EXPECT_EQ(steps[1].cell, (Vec2{1, 0}));
    EXPECT_EQ(steps[1].gray, 1.0f);
    EXPECT_EQ(random.valueCalls, 2);  // empty cells draw no grey level
    // The picked cell leaves the list, so the exclusive upper bound falls from 4 to 1. Drawing
    // goes on until the list is empty, even after the last block has been found.
    const std::vector<std::pair<int, int>> ranges{{0, 4}, {0, 3}, {0, 2}, {0, 1}};
    EXPECT_EQ(random.rangeCalls, ranges);
}

TEST(BoardRulesThinning, RemovesSeventyPercentOfTheBlocks) {
    BoardMask board;
    for (int c = 0; c < 10; ++c) board.Set(3, c, true);
    rules_test::ScriptedRandom random;
    random.ints = {9, 0, 0};  // (3,9), then (3,0), then (3,1); the rest take index 0 too
    const auto removed = BoardRules::DeleteSomeBlock(board, random);
    // Seven of the ten blocks go and three stay. The seventh draw is made from the four still
    // listed, hence the last range of 0 to 4.
    ASSERT_EQ(removed.size(), 7u);
    EXPECT_EQ(removed[0], (Vec2{3, 9}));
    EXPECT_EQ(removed[1], (Vec2{3, 0}));
    EXPECT_EQ(removed[2], (Vec2{3, 1}));
    // After (3, 9) and (3, 0), index 0 is always the leftmost block left, so the seventh removal
    // has reached column 5.
    EXPECT_EQ(removed[6], (Vec2{3, 5}));
    EXPECT_EQ(random.rangeCalls.front(), (std::pair<int, int>{0, 10}));
    EXPECT_EQ(random.rangeCalls.back(), (std::pair<int, int>{0, 4}));
}
