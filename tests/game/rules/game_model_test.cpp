/*
 * Plays GameModel through its public calls and checks a turn on the 10 by 10 board: placing,
 * clearing and scoring a drop, refilling the tray, ending the game, saving and loading. A model
 * starts either from a drawn board and tray through ModelOn, or from a seed, where the random
 * source is set first and StartGame, SetGameCounters and Deal follow in that order. Expected
 * results come from written tables, from BoardRules::CheckGrid on a copy of the board, or from
 * PlayOldPath, a second turn loop that does without the model. Seeds are fixed, so a failing game
 * can be replayed.
 */
#include "game/rules/game_model.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "game/rules/board_rules.h"
#include "game/rules/gd.h"
#include "game/rules/piece_dealer.h"
#include "game/rules/rules_config.h"
#include "platform/engine/random.h"
#include "rules_test_support.h"

namespace {

using game::ClearedLine;
using game::DropOutcome;
using game::GameModel;
using game::TrayPiece;
using game::Types;
using game::Vec2;

// Built on the first call and kept until the program ends, so it outlives each model made from it
// in these tests.
const game::PieceLibrary& Library() {
    static const game::PieceLibrary library(rules_test::ShippedTable(), 10, 10);
    return library;
}

// A model on a board picture (top row first) with the given tray.
GameModel ModelOn(const std::vector<std::string>& picture, GameModel::Tray tray) {
    // Cells and slots are written straight into the model: nothing is dropped, scored or dealt, so
    // Deals() still reads 0 afterwards. No random source is set here, so a test that expects a
    // refill has to call SetRandom itself.
    GameModel model(Library());
    // Rows count from the bottom: the last string of the picture is row 0 and the first is row 9,
    // which is why the gap in a last string of ".XXXXXXXXX" is filled by a drop at {0, 0}.
    const game::BoardMask board = rules_test::Board(picture);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) model.SetCell(r, c, board.Get(r, c));
    for (int s = 0; s < 3; ++s) model.SetSlot(s, tray[static_cast<size_t>(s)]);
    return model;
}

const std::vector<std::string> kEmpty(10, "..........");

TEST(GameModelDrop, OutcomesInRemovalOrder) {
    const TrayPiece one{Types::O0, 0};
    const TrayPiece square{Types::O1, 0};
    struct Case {
        const char* name;
        std::vector<std::string> board;
        TrayPiece piece;
        Vec2 anchor;
        std::vector<Vec2> cells;
        // The order is part of the check: columns come before rows, each group by rising index.
        std::vector<ClearedLine> lines;
        // The middle of the dropped cells: a square over rows 0 and 1 and columns 0 and 1 gives
        // 0.5, 0.5. Compared only when the drop clears a line.
        float scoreX, scoreY;
    } cases[] = {
        {"no line", kEmpty, one, {0, 0}, {{0, 0}}, {}, 0, 0},
        {"one row",
         {"..........", "..........", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", ".XXXXXXXXX"},
         one, {0, 0}, {{0, 0}}, {{false, 0}}, 0, 0},
        {"row and column cross at the dropped block",
         {"X.........", "X.........", "X.........", "X.........", "X.........", "X.........", "X.........",
          "X.........", "X.........", ".XXXXXXXXX"},
         one, {0, 0}, {{0, 0}}, {{true, 0}, {false, 0}}, 0, 0},
        {"two columns then two rows: the big clear",
         {"XX........", "XX........", "XX........", "XX........", "XX........", "XX........", "XX........",
          "XX........", "..XXXXXXXX", "..XXXXXXXX"},
         square, {0, 0}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
         {{true, 0}, {true, 1}, {false, 0}, {false, 1}}, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // The two single blocks behind the tested piece keep the tray from running empty and still
        // fit afterwards, so neither a refill nor the end of the game can mix into the outcome.
        GameModel model = ModelOn(c.board, {c.piece, one, one});
        const int before = model.Board().Count();
        const DropOutcome out = model.Drop(0, c.anchor);
        ASSERT_TRUE(out.placed) << c.name;
        EXPECT_EQ(std::vector<Vec2>(out.Cells().begin(), out.Cells().end()), c.cells) << c.name;
        EXPECT_EQ(std::vector<ClearedLine>(out.Lines().begin(), out.Lines().end()), c.lines) << c.name;
        const int n = static_cast<int>(c.lines.size());
        EXPECT_EQ(out.score, game::Brava_GD::GetScore(n, model.Rules())) << c.name;
        // Points are the line score plus one for each block placed. The big clear scores 120 for
        // four lines and 4 for the square, 124 in all; the crossing row and column score 40 + 1,
        // the shared block counting once.
        EXPECT_EQ(out.points, game::Brava_GD::GetScore(n, model.Rules()) + static_cast<int>(c.cells.size())) << c.name;
        EXPECT_EQ(out.special, n >= model.Rules().numberLineSpecial) << c.name;
        EXPECT_EQ(model.Score(), out.points) << c.name;
        if (n > 0) {
            EXPECT_FLOAT_EQ(out.scoreX, c.scoreX) << c.name;
            EXPECT_FLOAT_EQ(out.scoreY, c.scoreY) << c.name;
        }
        // Every cell of a cleared line is empty now, the rest of the board kept.
        for (const ClearedLine& line : c.lines)
            for (int i = 0; i < 10; ++i)
                EXPECT_FALSE(line.column ? model.Board().Get(i, line.index) : model.Board().Get(line.index, i))
                    << c.name;
        // The block count is exact only without a clear; with one, the cells taken away depend on
        // where the lines cross.
        if (n == 0) {
            EXPECT_EQ(model.Board().Count(), before + static_cast<int>(c.cells.size())) << c.name;
        }
        EXPECT_FALSE(model.Slot(0)) << c.name << ": the slot is emptied";
        EXPECT_FALSE(out.dealt || out.gameOver) << c.name;
    }
}

// Every drop, with or without lines and whatever the big-clear threshold,
// scores exactly as BoardRules::CheckGrid on the same board.
TEST(GameModelDrop, ScoresAsCheckGridDoes) {
    engine::Rng rng(9);
    // The threshold feeds `special`. At 0 even a drop that clears nothing is not below it, so the
    // model and CheckGrid have to agree on that edge as well.
    for (const int threshold : {3, 1, 0}) {
        game::RulesConfig rules;
        rules.numberLineSpecial = threshold;
        for (int trial = 0; trial < 300; ++trial) {
            GameModel model(Library());
            model.SetRules(rules);
            const game::BoardMask board = rules_test::RandomBoard(rng, 10, 10, 0.6f);
            for (int r = 0; r < 10; ++r)
                for (int c = 0; c < 10; ++c) model.SetCell(r, c, board.Get(r, c));
            const auto type = static_cast<Types>(rng.Range(0, static_cast<int>(game::kTypesCount)));
            model.SetSlot(0, TrayPiece{type, rng.Range(0, 4)});
            // A piece with no room on the random board has no anchor. Such a trial is skipped,
            // since there is no drop to compare.
            const std::optional<Vec2> anchor = model.FirstAnchor(0);
            if (!anchor) continue;
            // CheckGrid changes the board it is given, placing the cells and emptying the lines,
            // so it works on a copy taken before the drop. That copy then serves as the expected
            // board.
            game::BoardMask expectedBoard = board;
            const DropOutcome out = model.Drop(0, *anchor);
            ASSERT_TRUE(out.placed);
            const game::DropResult expected = game::BoardRules::CheckGrid(expectedBoard, out.Cells(), rules);
            EXPECT_EQ(out.lineSet, expected.lines);
            EXPECT_EQ(out.special, expected.special) << "threshold " << threshold;
            EXPECT_EQ(out.score, expected.score);
            EXPECT_EQ(out.points, expected.points);
            EXPECT_EQ(model.Board(), expectedBoard);
        }
    }
}

// A refusal must leave the whole model as it was, not just the board, hence the comparison with a
// full copy after each attempt.
TEST(GameModelDrop, RefusedDropsChangeNothing) {
    const TrayPiece square{Types::O1, 0};
    GameModel model = ModelOn({"X.........", "..........", "..........", "..........", "..........", "..........",
                               "..........", "..........", "..........", ".........."},
                              {square, std::nullopt, square});
    const GameModel before = model;
    // The block at row 9, column 0 stops the square anchored at {8, 0}, which would cover rows 8
    // and 9. {9, 0} and {0, 9} reach past the top and right edges, and {-1, 0} starts below the
    // board. The last two name an empty slot and a slot number past the end.
    const struct {
        int slot;
        Vec2 anchor;
    } refused[] = {{0, {9, 0}}, {0, {8, 0}}, {0, {0, 9}}, {0, {-1, 0}}, {1, {0, 0}}, {3, {0, 0}}};
    for (const auto& r : refused) {
        EXPECT_FALSE(model.Drop(r.slot, r.anchor).placed) << r.slot << " " << r.anchor.R << "," << r.anchor.C;
        EXPECT_TRUE(model == before);
    }
}

// Any two by two area holds two blocks, so a square has no room anywhere, while single blocks
// still fit. The last string is row 0, where column 8 is open for the drop at {0, 8}; that drop
// completes no line, so the board stays tight.
std::vector<std::string> Chequered() {
    std::vector<std::string> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(i % 2 == 0 ? "X.X.X.X.X." : ".X.X.X.X.X");
    return rows;
}

// What follows the drop: the refill of an emptied tray, the end of the
// game, or (without dealing, the tutorial) neither.
TEST(GameModelDrop, RefillOrGameOverAfterTheDrop) {
    const TrayPiece one{Types::O0, 0};
    const TrayPiece square{Types::O1, 0};
    struct Case {
        const char* name;
        std::vector<std::string> board;
        GameModel::Tray tray;
        bool dealing;
        int slot;
        Vec2 anchor;
        bool dealt, gameOver;
    } cases[] = {
        {"last piece: refill", kEmpty, {one, std::nullopt, std::nullopt}, true, 0, {4, 4}, true, false},
        {"a square left without room", Chequered(), {one, square, std::nullopt}, true, 0, {0, 8}, false, true},
        {"a square left with room", kEmpty, {one, square, std::nullopt}, true, 0, {0, 8}, false, false},
        {"tutorial: no refill", kEmpty, {std::nullopt, one, std::nullopt}, false, 1, {2, 3}, false, false},
        {"tutorial: no end", Chequered(), {one, square, std::nullopt}, false, 0, {0, 8}, false, false},
    };
    for (const Case& c : cases) {
        engine::Rng rng(5);
        // The model is handed a pointer to this source, so it is declared first and destroyed
        // after the model.
        game::RngRandomSource random(rng);
        GameModel model = ModelOn(c.board, c.tray);
        model.SetRandom(&random);
        model.SetDealing(c.dealing);
        const DropOutcome out = model.Drop(c.slot, c.anchor);
        ASSERT_TRUE(out.placed) << c.name;
        EXPECT_EQ(out.dealt, c.dealt) << c.name;
        EXPECT_EQ(out.gameOver, c.gameOver) << c.name;
        // With dealing off only the outcome's own flag is checked; IsGameOver() is not compared
        // for those cases.
        if (c.dealing) {
            EXPECT_EQ(model.IsGameOver(), c.gameOver) << c.name;
        }
        EXPECT_EQ(model.Deals(), c.dealt ? 1 : 0) << c.name;
        // The outcome must carry the same three pieces that now lie in the tray. The loop is
        // skipped when no deal was made, as out.deal is only meaningful after one.
        for (int s = 0; s < 3 && c.dealt; ++s) {
            ASSERT_TRUE(model.Slot(s)) << c.name;
            EXPECT_EQ(*model.Slot(s), out.deal.pieces[static_cast<size_t>(s)]) << c.name;
        }
    }
}

TEST(GameModelContinue, RoundTripAndRefusal) {
    GameModel model = ModelOn({"..........", "..........", "..........", "..........", "..........", "X.........",
                               "..........", "..........", "....XX....", "X........X"},
                              {TrayPiece{Types::I2, 1}, std::nullopt, TrayPiece{Types::O1, 3}});
    model.SetScore(150);
    const std::string text = model.EncodeContinue();
    // The fields are joined by plus signs: the score, then the three slots. The empty middle slot
    // leaves an empty field, which gives the two plus signs in a row.
    EXPECT_NE(text.find("+150+I2-1++O1-0"), std::string::npos) << text;  // O1 is never turned

    GameModel back(Library());
    ASSERT_TRUE(back.LoadContinue(text));
    EXPECT_EQ(back.Save(), model.Save());
    EXPECT_EQ(back.EncodeContinue(), text);

    const GameModel before = back;
    // Only the board part is wrong: six cells where this library's board has a hundred. Score and
    // tray are well formed, so a loader that wrote them before checking the board would fail the
    // next comparison.
    EXPECT_FALSE(back.LoadContinue("1-0-0-0-0-1-+150+I2-1++O1-0"));  // a 3 x 2 board's text
    EXPECT_TRUE(back == before);
}

// A seeded game played through the model: the trays it dealt.
std::vector<GameModel::Tray> PlaySeeded(uint64_t seed, int drops) {
    engine::Rng rng(seed);
    game::RngRandomSource random(rng);
    GameModel model(Library());
    model.SetRandom(&random);
    model.StartGame();
    model.SetGameCounters(5, 3);
    // The comma operator makes Deal() run before TrayPieces() is read, so the list starts with the
    // opening tray.
    std::vector<GameModel::Tray> trays{(model.Deal(), model.TrayPieces())};
    for (int i = 0; i < drops; ++i) {
        int slot = 0;
        while (slot < 3 && !model.Fits(slot)) ++slot;
        if (slot == 3) break;
        if (model.Drop(slot, *model.FirstAnchor(slot)).dealt) trays.push_back(model.TrayPieces());
    }
    return trays;
}

TEST(GameModelDeal, SameSeedSameDeals) {
    const auto a = PlaySeeded(11, 60);
    // Makes sure the games lasted through several refills, so that the comparisons below cover
    // more than the opening deal.
    EXPECT_GT(a.size(), 5u);
    EXPECT_EQ(a, PlaySeeded(11, 60));
    EXPECT_NE(a, PlaySeeded(12, 60));
}

// The turn sequence the board, tray and simulator ran before the model:
// the deal, the anchor rule written out, CheckGrid, the refill.
struct OldGame {
    int score = 0, drops = 0, deals = 0;
    game::BoardMask board;
};
// Plays until no piece in the tray fits, using only the dealer and the board rules. It must
// consume random numbers exactly as the model does, because one extra or missing draw would change
// every later tray.
OldGame PlayOldPath(uint64_t seed) {
    engine::Rng rng(seed);
    game::RngRandomSource random(rng);
    OldGame game;
    // Lives as long as the game: the dealer counts the shapes drawn across deals, so a fresh
    // counter for each deal would lose the position in the game.
    game::DrawCounter counter;
    GameModel::Tray tray;
    auto deal = [&] {
        game::DealRequest request;
        request.score = game.score;
        // The 5 and 3 match the SetGameCounters(5, 3) call on the model's side; the two must be
        // changed together.
        request.exception = game::ExceptionContext::Of(game::RulesConfig{}, 5, 3);
        const game::DealResult result =
            game::PieceDealer::GetNewPattems(Library(), game.board, request, counter, random);
        for (size_t s = 0; s < 3; ++s) tray[s] = result.pieces[s];
        ++game.deals;
    };
    deal();
    while (true) {
        int slot = 0;
        game::BoardBits anchors = 0;
        for (; slot < 3; ++slot) {
            if (!tray[static_cast<size_t>(slot)]) continue;
            const TrayPiece piece = *tray[static_cast<size_t>(slot)];
            anchors = game::BoardRules::ValidAnchors(game.board, Library().Mask(piece.type, piece.turns));
            if (anchors != 0) break;
        }
        if (slot == 3) return game;
        const TrayPiece piece = *tray[static_cast<size_t>(slot)];
        const game::PieceCells& cells = Library().Cells(piece.type, piece.turns);
        // Anchor bits are numbered row * 10 + column, so the lowest bit is the lowest row, and
        // within it the leftmost column. Bit 23 stands for {2, 3}.
        const int index = game::LowestBit(anchors);
        const Vec2 target{index / 10, index % 10};
        std::array<Vec2, game::PieceCells::kMaxCells> placed;
        for (int i = 0; i < cells.Size(); ++i) {
            // Shifts the piece so that its own anchor lands on the target. With target {2, 3} and
            // anchor {0, 0}, the cell {1, 0} goes to {3, 3}.
            placed[static_cast<size_t>(i)] = {target.R + cells[i].R - cells.Anchor().R,
                                              target.C + cells[i].C - cells.Anchor().C};
        }
        const std::span<const Vec2> drop(placed.data(), static_cast<size_t>(cells.Size()));
        game.score += game::BoardRules::CheckGrid(game.board, drop, game::RulesConfig{}).points;
        ++game.drops;
        tray[static_cast<size_t>(slot)].reset();
        // A refill waits until all three slots are empty; a partly used tray is never topped up.
        if (!tray[0] && !tray[1] && !tray[2]) deal();
    }
}

TEST(GameModelEquivalence, SeededGamesMatchTheOldTurnSequence) {
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        const OldGame old = PlayOldPath(seed);
        engine::Rng rng(seed);
        game::RngRandomSource random(rng);
        GameModel model(Library());
        model.SetRandom(&random);
        model.StartGame();
        model.SetGameCounters(5, 3);
        model.Deal();
        bool over = false;
        // The loop ends either on a drop that reports the end or when no slot fits at the start of
        // a turn. Both must leave IsGameOver() true.
        while (!over) {
            int slot = 0;
            while (slot < 3 && !model.Fits(slot)) ++slot;
            if (slot == 3) break;
            over = model.Drop(slot, *model.FirstAnchor(slot)).gameOver;
        }
        EXPECT_TRUE(model.IsGameOver()) << seed;
        EXPECT_EQ(model.Score(), old.score) << seed;
        EXPECT_EQ(model.Drops(), old.drops) << seed;
        EXPECT_EQ(model.Deals(), old.deals) << seed;
        EXPECT_EQ(model.Board(), old.board) << seed;
        EXPECT_GT(old.drops, 5) << seed;
    }
}

}  // namespace

namespace {
// The continue text keeps the score the header shows: a negative remote
// line value is no points, never a negative score.
TEST(GameModelRemote, ANegativeLineValueSavesNoNegativeScore) {
    game::RulesConfig rules;
    // Entry 0 is the value of a single line. The drop below fills the one gap in row 0, so it
    // earns that value, counted as 0, plus 1 for the block.
    rules.scoreLine[0] = INT32_MIN;
    const TrayPiece one{Types::O0, 0};
    std::vector<std::string> board(9, "..........");
    board.push_back(".XXXXXXXXX");
    GameModel model = ModelOn(board, {one, one, one});
    model.SetRules(rules);
    ASSERT_TRUE(model.Drop(0, {0, 0}).placed);
    EXPECT_EQ(model.Score(), 1);  // the one block placed
    GameModel resumed(Library());
    ASSERT_TRUE(resumed.LoadContinue(model.EncodeContinue()));
    EXPECT_EQ(resumed.Score(), 1);
}
}  // namespace

namespace {

// Two games in one process, each by its own tuning: the same drops earn
// each game its own line points and special clears, and neither game's
// values reach the other.
TEST(GameModelRules, TwoGamesPlayByTheirOwnValues) {
    game::RulesConfig more;
    more.scoreLine = {99, 199, 299, 399, 499, 599, 699};
    more.numberLineSpecial = 1;
    const TrayPiece one{Types::O0, 0};
    const TrayPiece square{Types::O1, 0};
    std::vector<std::string> board(8, "..........");
    board.push_back("..XXXXXXXX");
    board.push_back("..XXXXXXXX");
    GameModel a = ModelOn(board, {square, one, one});
    GameModel b = ModelOn(board, {square, one, one});
    b.SetRules(more);
    // The square fills the gap in rows 0 and 1 and clears both; the single block then lands on an
    // empty board. The third piece stays in the tray, so no refill and no random source are
    // needed.
    struct Step {
        int slot;
        Vec2 anchor;
        int lines;
    } steps[] = {{0, {0, 0}, 2}, {1, {5, 5}, 0}};
    int scoreA = 0, scoreB = 0;
    for (const Step& step : steps) {
        const DropOutcome outA = a.Drop(step.slot, step.anchor);
        const DropOutcome outB = b.Drop(step.slot, step.anchor);
        ASSERT_TRUE(outA.placed && outB.placed);
        ASSERT_EQ(outA.lineCount, step.lines);
        ASSERT_EQ(outB.lineCount, step.lines);
        EXPECT_EQ(outA.score, step.lines == 0 ? 0 : 40);
        EXPECT_EQ(outB.score, step.lines == 0 ? 0 : 199);
        EXPECT_EQ(outA.special, false);
        EXPECT_EQ(outB.special, step.lines >= 1);
        scoreA += outA.points;
        scoreB += outB.points;
    }
    EXPECT_EQ(a.Score(), scoreA);
    EXPECT_EQ(b.Score(), scoreB);
    // Both games earn the same 5 points for blocks, 4 and 1, which cancel out: 204 - 45 = 159, the
    // difference in the value of two lines.
    EXPECT_EQ(b.Score() - a.Score(), 199 - 40);
    EXPECT_EQ(a.Board(), b.Board());
    EXPECT_EQ(a.Rules(), game::RulesConfig{});
}

// A whole seeded game by one tuning, drop by drop through `step`.
struct SeededGame {
    engine::Rng rng;
    game::RngRandomSource random{rng};
    GameModel model{Library()};
    int exceptionDraws = 0;
    bool over = false;

    SeededGame(uint64_t seed, const game::RulesConfig& rules) : rng(seed) {
        model.SetRandom(&random);
        model.SetRules(rules);
        model.StartGame();
        model.SetGameCounters(5, 3);
        // The opening deal counts too; Step() adds only the refills.
        exceptionDraws += model.Deal().exceptionDraws;
    }
    // One turn, taking the first piece that fits. The end shows on the call after the last drop,
    // when FirstFit finds nothing; that call changes only `over`.
    void Step() {
        const std::optional<GameModel::Move> move = model.FirstFit();
        if (!move) {
            over = true;
            return;
        }
        const DropOutcome out = model.Drop(move->slot, move->anchor);
        if (out.dealt) exceptionDraws += out.deal.exceptionDraws;
    }
};

// Games by two tunings played in turn, one drop each, end as each played
// alone: nothing of one game's tuning is left where the other reads it.
TEST(GameModelRules, GamesInTurnEndAsGamesAlone) {
    game::RulesConfig other;
    other.scoreLine[0] = 3;
    other.isGetPatternException = true;
    other.numberToCreatePatternException = 2;
    other.numberPlayException = 1;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SeededGame aloneA(seed, {}), aloneB(seed, other);
        while (!aloneA.over) aloneA.Step();
        while (!aloneB.over) aloneB.Step();
        SeededGame a(seed, {}), b(seed, other);
        // The games may differ in length, so each one steps only while it is still running and the
        // longer one finishes alone.
        while (!a.over || !b.over) {
            if (!a.over) a.Step();
            if (!b.over) b.Step();
        }
        EXPECT_TRUE(a.model == aloneA.model) << seed;
        EXPECT_TRUE(b.model == aloneB.model) << seed;
        // The three draw checks and the score check show that the tunings really differ in effect;
        // without that, equal models would say little about keeping them apart.
        EXPECT_EQ(a.exceptionDraws, 0) << seed;
        EXPECT_GT(b.exceptionDraws, 0) << seed;
        EXPECT_EQ(b.exceptionDraws, aloneB.exceptionDraws) << seed;
        EXPECT_NE(a.model.Score(), b.model.Score()) << seed;
    }
}

}  // namespace
