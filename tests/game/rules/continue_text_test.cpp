/*
 * Checks the text form of a saved game in both directions: Encode writes a ContinueData, and Parse
 * reads it back for a board of a given size. The text has five fields joined by plus signs: the
 * board marks, the score and three tray slots. A fault in the marks, a wrong number of fields or
 * an entirely empty tray makes Parse return nothing, while an unreadable score, shape or turn
 * count is replaced and the rest is kept.
 */
#include "game/rules/continue_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/engine/random.h"
#include "rules_test_support.h"

using game::ContinueData;
using game::ContinueText;
using game::TrayPiece;
using game::Types;

TEST(ContinueText, TheWrittenExample) {
    ContinueData data{game::BoardMask(2, 3), 150, {}};
    // Marks go row by row, with a dash after the last one too: (0, 0) is mark 0 and (1, 2) is mark
    // 1 * 3 + 2 = 5. Slot 1 is left unset and becomes an empty field.
    data.board.Set(0, 0, true);
    data.board.Set(1, 2, true);
    data.slots[0] = TrayPiece{Types::I2, 1};
    data.slots[2] = TrayPiece{Types::O1, 0};
    EXPECT_EQ(ContinueText::Encode(data), "1-0-0-0-0-1-+150+I2-1++O1-0");
    EXPECT_EQ(ContinueText::Parse("1-0-0-0-0-1-+150+I2-1++O1-0", 2, 3), data);
}

TEST(ContinueText, EmptyBoardWithThreeSlots) {
    ContinueData data;
    data.slots = {TrayPiece{Types::L1, 3}, TrayPiece{Types::New10, 0}, TrayPiece{Types::I3, 0}};
    std::string board;
    for (int i = 0; i < 100; ++i) board += "0-";
    EXPECT_EQ(ContinueText::Encode(data), board + "+0+L1-3+New10-0+I3-0");
    EXPECT_EQ(ContinueText::Parse(board + "+0+L1-3+New10-0+I3-0", 10, 10), data);
}

TEST(ContinueText, RoundTripOfRandomGames) {
    engine::Rng rng(9);
    for (int round = 0; round < 500; ++round) {
        ContinueData data;
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) data.board.Set(r, c, rng.Range(0, 2) == 1);
        }
        data.score = rng.Range(0, 1000000);
        for (auto& slot : data.slots) {
            if (rng.Range(0, 4) == 0) continue;
            const Types t = game::TypesAt(rng.Range(0, game::kTypesCount));
            // Some shapes are saved without their turns. Storing the recorded value here keeps the
            // comparison fair, as a raw turn count would not come back for them.
            slot = TrayPiece{t, game::RecordedTurns(t, rng.Range(0, 4))};
        }
        // Three empty slots do not parse, so such a round gets one piece.
        if (!data.slots[0] && !data.slots[1] && !data.slots[2]) data.slots[1] = TrayPiece{Types::W, 2};
        const std::string text = ContinueText::Encode(data);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        ASSERT_EQ(ContinueText::Parse(text, 10, 10), data) << text;
    }
}

TEST(ContinueText, TextsThatWouldBreakTheGameAreDiscardedWhole) {
    const std::string board6 = "1-0-0-0-0-1-";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"four fields", board6 + "+150+I2-1+"},
        {"six fields", board6 + "+150+I2-1++O1-0+"},
        {"one mark short", "1-0-0-0-0-+150+I2-1++O1-0"},
        {"one mark too many", board6 + "1-+150+I2-1++O1-0"},
        {"no trailing dash", "1-0-0-0-0-1+150+I2-1++O1-0"},
        {"mark that is a letter", "1-0-x-0-0-1-+150+I2-1++O1-0"},
        {"mark with a sign", "1-0-+1-0-0-1-+150+I2-1++O1-0"},
        {"mark with a space", "1-0- 1-0-0-1-+150+I2-1++O1-0"},
        {"empty mark", "1-0--0-0-1-+150+I2-1++O1-0"},
        {"all slots empty", board6 + "+150+++"},
        {"board of another size", "1-0-0-0-+150+I2-1++O1-0"},
    };
    // The case with a signed mark fails on the field count: its plus sign splits the board in two,
    // which makes six fields.
    for (const auto& c : cases) EXPECT_EQ(ContinueText::Parse(c.text, 2, 3), std::nullopt) << c.name;
    // This text is accepted for 2 x 3 in the first test; a board without rows is refused.
    EXPECT_EQ(ContinueText::Parse(board6 + "+150+I2-1++O1-0", 0, 3), std::nullopt);
}

// Everything else resumes the game with the board and what can be read.
TEST(ContinueText, OtherFaultsResumeWithTheNearestSoundValue) {
    const std::string board6 = "1-0-0-0-0-1-";
    // Scores are held between 0 and INT_MAX, and text counts as 0. Turns wrap around at four: 7
    // gives 3, 4 gives 0 and -1 gives 3. All that follows the first dash is read as one number, so
    // "1-2" is none and gives 0.
    const struct {
        const char* name;
        std::string text;
        int score;
        TrayPiece slot0;
    } cases[] = {
        {"unknown shape", board6 + "+150+Q9-1++O1-0", 150, {Types::O0, 0}},
        {"shape of another case", board6 + "+150+i2-1++O1-0", 150, {Types::O0, 0}},
        {"score past int", board6 + "+99999999999+I2-1++O1-0", INT_MAX, {Types::I2, 1}},
        {"score far past int64", board6 + "+999999999999999999999999+I2-1++O1-0", INT_MAX, {Types::I2, 1}},
        {"negative score", board6 + "+-5+I2-1++O1-0", 0, {Types::I2, 1}},
        {"score text", board6 + "+abc+I2-1++O1-0", 0, {Types::I2, 1}},
        {"score empty", board6 + "++I2-1++O1-0", 0, {Types::I2, 1}},
        {"score with space", board6 + "+ 150+I2-1++O1-0", 0, {Types::I2, 1}},
        {"turns missing", board6 + "+150+I2++O1-0", 150, {Types::I2, 0}},
        {"turns empty", board6 + "+150+I2-++O1-0", 150, {Types::I2, 0}},
        {"turns 4", board6 + "+150+I2-4++O1-0", 150, {Types::I2, 0}},
        {"turns 7", board6 + "+150+I2-7++O1-0", 150, {Types::I2, 3}},
        {"turns text", board6 + "+150+I2-x++O1-0", 150, {Types::I2, 0}},
        {"turns negative", board6 + "+150+I2--1++O1-0", 150, {Types::I2, 3}},
        {"extra part", board6 + "+150+I2-1-2++O1-0", 150, {Types::I2, 0}},
    };
    for (const auto& c : cases) {
        const auto data = ContinueText::Parse(c.text, 2, 3);
        ASSERT_TRUE(data.has_value()) << c.name;
        EXPECT_TRUE(data->board.Get(0, 0) && data->board.Get(1, 2) && data->board.Count() == 2) << c.name;
        EXPECT_EQ(data->score, c.score) << c.name;
        EXPECT_EQ(data->slots[0], c.slot0) << c.name;
        // The fields beside the faulty one must come through unchanged.
        EXPECT_FALSE(data->slots[1].has_value()) << c.name;
        EXPECT_EQ(data->slots[2], (TrayPiece{Types::O1, 0})) << c.name;
    }
}

TEST(ContinueText, AMarkIsABlockWhenItReadsOne) {
    // Marks are compared as numbers: 01 reads as 1 and is a block, while 2, 00 and 9 are accepted
    // but leave their cells empty.
    const auto data = ContinueText::Parse("01-2-0-00-9-1-+150+I2-1++O1-0", 2, 3);
    ASSERT_TRUE(data.has_value());
    EXPECT_TRUE(data->board.Get(0, 0));
    EXPECT_TRUE(data->board.Get(1, 2));
    EXPECT_EQ(data->board.Count(), 2);
    // A trailing line break is no part of the last slot's turns.
    const auto withBreak = ContinueText::Parse("1-0-0-0-0-1-+150+I2-1++O1-2\n", 2, 3);
    ASSERT_TRUE(withBreak.has_value());
    EXPECT_EQ(withBreak->slots[2], (TrayPiece{Types::O1, 0}));
}

TEST(ContinueText, NeverTurnedShapesRecordNoTurn) {
    // A board without blocks is accepted as long as the tray holds a piece. The turns 2, 1 and 3
    // written here are dropped for these three shapes.
    const auto data = ContinueText::Parse("0-0-0-0-0-0-+7+O1-2+I3-1+O0-3", 2, 3);
    ASSERT_TRUE(data.has_value());
    for (const auto& slot : data->slots) EXPECT_EQ(slot->turns, 0);
}
