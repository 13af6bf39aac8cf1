/*
 * Checks how PieceDealer draws a tray of three pieces from the weighted table of shapes. One
 * attempt draws three shapes and then three turns; it is repeated while nothing fits the board or
 * all three are O2, up to kMaxAttempts, after which slot 0 is given the O0 shape. The caller owns
 * the DrawCounter, which grows by three with each attempt and places a draw within the game.
 * Seeded sources test what must hold for many draws, while ScriptedRandom fixes the picks and
 * records the ranges asked for.
 */
#include "game/rules/piece_dealer.h"

#include <gtest/gtest.h>

#include "game/rules/board_rules.h"
#include "platform/engine/random.h"
#include "rules_test_support.h"

using game::BoardMask;
using game::BoardRules;
using game::DealRequest;
using game::PieceDealer;
using game::PieceLibrary;
using game::Types;

namespace {

class PieceDealerTest : public ::testing::Test {
protected:
    PieceLibrary library{rules_test::ShippedTable(), 10, 10};

    bool Fits(const BoardMask& board, const game::TrayPiece& piece) const {
        // The rule answers whether the piece has no place at all, hence the negation.
        return !BoardRules::InvalidPlacePattem(board, library.Mask(piece.type, piece.turns));
    }
};

// Only isolated single holes: just one-block pieces fit.
BoardMask Holes() {
    // Each row and each column has exactly one hole, and no two holes share a side.
    return rules_test::Board({
        ".XXXXXXXXX", "XX.XXXXXXX", "XXXX.XXXXX", "XXXXXX.XXX", "XXXXXXXX.X",
        "X.XXXXXXXX", "XXX.XXXXXX", "XXXXX.XXXX", "XXXXXXX.XX", "XXXXXXXXX.",
    });
}

// The shipped table with every band's weight on O2 and a little on O0.
PieceLibrary SquaresLibrary() {
    game::PattemTableObj table = rules_test::ShippedTable();
    for (auto& band : table.levelData) {
        std::fill(band.weight.begin(), band.weight.end(), 0);
        // By weight, an attempt comes out as three O2 with a chance of about (1000/1001)^3, or
        // 0.997, so the rule against it is tested all the time. The small weight on O0 is what
        // lets an attempt pass.
        band.weight[table.IndexOf(Types::O2)] = 1000;
        band.weight[table.IndexOf(Types::O0)] = 1;
    }
    return PieceLibrary(table, 10, 10);
}

}  // namespace

TEST_F(PieceDealerTest, EmptyBoardKeepsTheFirstDraw) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        engine::Rng rng(seed);
        game::RngRandomSource random(rng);
        game::DrawCounter counter;
        const auto deal = PieceDealer::GetNewPattems(library, BoardMask(), DealRequest{}, counter, random);
        // With the whole board free, only three O2 could call for a second attempt, and none of
        // these seeds draws that.
        ASSERT_EQ(deal.attempts, 1) << seed;
        EXPECT_TRUE(deal.anyFits);
        EXPECT_FALSE(deal.usedFallback);
        EXPECT_EQ(counter.count, 3);
    }
}

TEST_F(PieceDealerTest, TightBoardRepeatsUntilAPieceFits) {
    const BoardMask board = Holes();
    int repeated = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Rng rng(seed);
        game::RngRandomSource random(rng);
        game::DrawCounter counter;
        const auto deal = PieceDealer::GetNewPattems(library, board, DealRequest{}, counter, random);
        ASSERT_TRUE(deal.anyFits);
        ASSERT_TRUE(Fits(board, deal.pieces[0]) || Fits(board, deal.pieces[1]) || Fits(board, deal.pieces[2]));
        EXPECT_EQ(counter.count, 3 * deal.attempts);  // every attempt draws three shapes
        // Dealt turns are already in recorded form, so recording them again must change nothing.
        for (const auto& piece : deal.pieces) EXPECT_EQ(piece.turns, game::RecordedTurns(piece.type, piece.turns));
        repeated += deal.attempts > 1;
    }
    // More than half of the seeds must have needed a repeat, or the board was not tight enough to
    // test it.
    EXPECT_GT(repeated, 100);
}

TEST_F(PieceDealerTest, NeverThreeSquares) {
    const PieceLibrary squares = SquaresLibrary();
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Rng rng(seed);
        game::RngRandomSource random(rng);
        game::DrawCounter counter;
        const auto deal = PieceDealer::GetNewPattems(squares, BoardMask(), DealRequest{}, counter, random);
        const bool allO2 = deal.pieces[0].type == Types::O2 && deal.pieces[1].type == Types::O2 &&
                           deal.pieces[2].type == Types::O2;
        ASSERT_FALSE(allO2) << seed;
    }
}

TEST_F(PieceDealerTest, BoundReachedDealsTheOneBlockShape) {
    // Every weighted pick lands on O2 (r = 0, the first positive weight): three O2 each time.
    game::PattemTableObj table = rules_test::ShippedTable();
    // Weights go by position in this list, so after the swap weight 0 belongs to O2 and weight 2
    // to O0.
    std::swap(table.listPattemsInfor[0], table.listPattemsInfor[2]);  // O2 first, O0 third
    for (auto& band : table.levelData) {
        std::fill(band.weight.begin(), band.weight.end(), 0);
        band.weight[0] = 10;
        band.weight[2] = 1;
    }
    ASSERT_EQ(table.Validate(), std::nullopt);
    const PieceLibrary squares(table, 10, 10);
    rules_test::ScriptedRandom random;
    // No numbers are scripted, so each request gets this value and every attempt ends the same
    // way.
    random.fallback = 0;
    game::DrawCounter counter;
    const auto deal = PieceDealer::GetNewPattems(squares, BoardMask(), DealRequest{}, counter, random);
    EXPECT_TRUE(deal.usedFallback);
    EXPECT_EQ(deal.attempts, PieceDealer::kMaxAttempts);
    // Only the first slot is replaced; the others keep the last attempt's O2.
    EXPECT_EQ(deal.pieces[0], (game::TrayPiece{Types::O0, 0}));
    EXPECT_EQ(deal.pieces[1].type, Types::O2);
    EXPECT_TRUE(deal.anyFits);
}

TEST_F(PieceDealerTest, FullBoardEndsTheDealWithoutAFit) {
    BoardMask full;
    full.SetBits(full.AllCells());
    engine::Rng rng(3);
    game::RngRandomSource random(rng);
    game::DrawCounter counter;
    const auto deal = PieceDealer::GetNewPattems(library, full, DealRequest{}, counter, random);
    // The fallback promises a one-block piece, not a fit: here even that has no room, and the deal
    // still ends at the bound.
    EXPECT_TRUE(deal.usedFallback);
    EXPECT_FALSE(deal.anyFits);
    EXPECT_EQ(deal.attempts, PieceDealer::kMaxAttempts);
}

TEST_F(PieceDealerTest, DrawOrderIsThreeShapesThenThreeTurns) {
    rules_test::ScriptedRandom random;
    // Band 0 of the shipped table: r = 0 picks O0 (weight 4 first).
    random.ints = {0, 0, 0, 1, 2, 3};
    game::DrawCounter counter;
    const auto deal = PieceDealer::GetNewPattems(library, BoardMask(), DealRequest{}, counter, random);
    // A shape is picked by a number from 0 up to the sum of the band's weights, so the recorded
    // upper bound must equal this sum.
    const int total = [&] {
        int sum = 0;
        for (int w : library.Table().levelData[0].weight) sum += w;
        return sum;
    }();
    ASSERT_EQ(random.rangeCalls.size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(random.rangeCalls[i], (std::pair<int, int>{0, total}));
    for (int i = 3; i < 6; ++i) EXPECT_EQ(random.rangeCalls[i], (std::pair<int, int>{0, 4}));
    for (const auto& piece : deal.pieces) EXPECT_EQ(piece, (game::TrayPiece{Types::O0, 0}));  // O0 records no turn
}

TEST_F(PieceDealerTest, OverBestWeightsStartAtScoreLevelOne) {
    const auto& table = library.Table();
    // Captured by reference, so the change to 150 further down reaches the later calls.
    int64_t scoreLevel1 = 200;
    auto totalAsked = [&](int score, bool isOverBest) {
        rules_test::ScriptedRandom random;
        game::DrawCounter counter;
        DealRequest request;
        request.score = score;
        request.isOverBest = isOverBest;
        request.scoreLevel1 = scoreLevel1;
        PieceDealer::GetNewPattems(library, BoardMask(), request, counter, random);
        // The first request of a deal is for a shape, so its upper bound shows which weights were
        // in use.
        return random.rangeCalls.front().second;
    };
    auto total = [&](int score, bool overBest) {
        const auto& w = table.BandFor(score).weight;
        int sum = 0;
        // Past the best score, the shapes at positions 0, 1 and 3 weigh 4 each, whatever the band
        // says.
        for (size_t i = 0; i < w.size(); ++i) sum += (overBest && (i == 0 || i == 1 || i == 3)) ? 4 : w[i];
        return sum;
    };
    // If both totals were equal, the checks below could not tell the two sets of weights apart.
    ASSERT_NE(total(200, true), total(200, false));
    // The limit itself is included: 199 still uses the band's weights, 200 the changed ones.
    EXPECT_EQ(totalAsked(199, true), total(199, false));
    EXPECT_EQ(totalAsked(200, true), total(200, true));
    EXPECT_EQ(totalAsked(200, false), total(200, false));
    scoreLevel1 = 150;
    EXPECT_EQ(totalAsked(199, true), total(199, true));
}

TEST_F(PieceDealerTest, ExceptionDrawsAreCounted) {
    engine::Rng rng(11);
    game::RngRandomSource random(rng);
    game::DrawCounter counter{14};  // draws 15, 16, 17 of the game
    DealRequest request;
    request.exception.isGetPatternException = true;
    request.exception.storedTimePlay = 4;
    request.exception.runTimePlay = 3;
    const auto deal = PieceDealer::GetNewPattems(library, BoardMask(), request, counter, random);
    EXPECT_EQ(deal.attempts, 1);
    EXPECT_EQ(deal.exceptionDraws, 2);
    // Slots 1 and 2 hold draws 16 and 17, which must come from these four shapes; slot 0, draw 15,
    // is left unchecked.
    for (int s = 1; s < 3; ++s) {
        const Types t = deal.pieces[s].type;
        EXPECT_TRUE(t == Types::O2 || t == Types::I2 || t == Types::I3 || t == Types::L1);
    }
}
