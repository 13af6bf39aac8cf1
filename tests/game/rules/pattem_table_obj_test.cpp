/*
 * Checks how the shape table answers lookups, picks a score band, draws shapes by weight or from
 * the exception cycle, and refuses malformed tables. Most tests start from the shipped data file
 * and, where needed, change a copy in memory. Random picks run on a scripted source that also
 * records the ranges it was asked for, so a test can check the result and the number of draws
 * together. A draw counter carries the position in the exception cycle from one draw to the next.
 */
#include "game/rules/pattem_table_obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

#include "game/rules/piece_library.h"
#include "platform/engine/random.h"
#include "rules_test_support.h"

using game::ExceptionContext;
using game::PattemTableObj;
using game::PieceCells;
using game::Types;
using game::Vec2;

namespace {

// Cycle of 18 draws: 15 ordinary ones, then 3 exception draws. With numberPlayException at 3, only
// games whose runTimePlay is a multiple of 3 take part.
ExceptionContext ExceptionOn(int storedTimePlay, int runTimePlay) {
    ExceptionContext c;
    c.isGetPatternException = true;
    c.numberToCreatePatternException = 15;
    c.numberPatternException = 3;
    c.numberPlayException = 3;
    c.storedTimePlay = storedTimePlay;
    c.runTimePlay = runTimePlay;
    return c;
}

// Draw numbers (1-based) of a game of `draws` draws that were exception draws.
std::vector<int> ExceptionDraws(const ExceptionContext& context, int draws) {
    // The context stays the same in every call, so the position in the cycle lives in this counter
    // alone. It has to outlive the loop body.
    game::DrawCounter counter;
    std::vector<int> out;
    for (int i = 1; i <= draws; ++i) {
        if (PattemTableObj::CheckException(counter, context)) out.push_back(i);
    }
    return out;
}

}  // namespace

TEST(PattemTable, ShippedShapesKeepTheFixedOnes) {
    const PattemTableObj table = rules_test::ShippedTable();
    EXPECT_EQ(table.Validate(), std::nullopt);
    EXPECT_EQ(table.CellsOf(Types::I1), (PieceCells{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(table.CellsOf(Types::I2), (PieceCells{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(table.CellsOf(Types::O2).Size(), 9);
    EXPECT_EQ(table.CellsOf(Types::O0).Size(), 1);
    // A positive weight for O0 in every band means a one-block piece can be drawn at any score.
    for (const auto& band : table.levelData) EXPECT_GT(band.weight[table.IndexOf(Types::O0)], 0);
    // Cells run row by row from the bottom, left to right: the anchor is the lowest, then leftmost.
    const PieceCells plus = table.CellsOf(Types::Plus);
    EXPECT_EQ(plus.Anchor(), (Vec2{0, 1}));
    // The strict comparison also rules out a cell listed twice, not just a wrong order.
    for (int i = 1; i < plus.Size(); ++i) {
        EXPECT_TRUE(plus[i - 1].R < plus[i].R || (plus[i - 1].R == plus[i].R && plus[i - 1].C < plus[i].C));
    }
    // Never-turned shapes look the same in all four turns of the library.
    const game::PieceLibrary library(table, 10, 10);
    for (Types t : {Types::O0, Types::O1, Types::I3}) {
        for (int turns = 0; turns < 4; ++turns) EXPECT_EQ(library.Cells(t, turns), table.CellsOf(t));
    }
    EXPECT_EQ(library.FallbackShape(), Types::O0);
}

TEST(PattemTable, NamesAndLookup) {
    const PattemTableObj table = rules_test::ShippedTable();
    EXPECT_EQ(table.GetTypeFromString("I2"), Types::I2);
    EXPECT_EQ(table.GetTypeFromString("New10"), Types::New10);
    // An unknown name and a name in the wrong case both give O0, so the result alone does not tell
    // a misspelt name from a real O0.
    EXPECT_EQ(table.GetTypeFromString("Q7"), Types::O0);
    EXPECT_EQ(table.GetTypeFromString("i2"), Types::O0);
    // Index to type to name and back must end at the same type, which fails if two types share a
    // name.
    for (int t = 0; t < game::kTypesCount; ++t) {
        EXPECT_EQ(game::TypesFromName(game::TypesName(game::TypesAt(t))), game::TypesAt(t));
    }
    EXPECT_EQ(game::TypesName(Types::LB0), "LB0");
    EXPECT_EQ(game::TypesName(Types::Plus), "Plus");
    EXPECT_EQ(game::TypesIndex(Types::New1), 16);
    EXPECT_EQ(game::TypesIndex(Types::New10), 25);
}

TEST(PattemTable, QuarterTurns) {
    // One turn maps (R, C) to (-C, R): (0, 1) becomes (-1, 0) and (1, 0) becomes (0, 1). Turned
    // cells may have negative rows, as they are not shifted back to zero.
    const PieceCells l{{0, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(l.Rotated(1), (PieceCells{{0, 0}, {-1, 0}, {0, 1}}));
    EXPECT_EQ(l.Rotated(4), l);
    EXPECT_EQ(l.Rotated(3), l.Rotated(1).Rotated(1).Rotated(1));
    // The straight 4 turned once stands upright with its anchor on top.
    const PieceCells up = PieceCells{{0, 0}, {0, 1}, {0, 2}, {0, 3}}.Rotated(1);
    EXPECT_EQ(up, (PieceCells{{0, 0}, {-1, 0}, {-2, 0}, {-3, 0}}));
    // Shapes that look the same in every turn record 0 whatever was drawn, while L1 keeps its
    // turn.
    EXPECT_EQ(game::RecordedTurns(Types::O1, 3), 0);
    EXPECT_EQ(game::RecordedTurns(Types::I3, 1), 0);
    EXPECT_EQ(game::RecordedTurns(Types::L1, 3), 3);
}

TEST(PattemTable, BandBoundIsExclusiveAndTheLastBandCoversTheRest) {
    PattemTableObj table = rules_test::ShippedTable();
    // Guards the access to levelData[1] below.
    ASSERT_GE(table.levelData.size(), 2u);
    const int first = table.levelData[0].Score;
    // Addresses are compared, so BandFor has to return a reference into the table and not an equal
    // copy.
    EXPECT_EQ(&table.BandFor(first - 1), &table.levelData[0]);
    EXPECT_EQ(&table.BandFor(first), &table.levelData[1]);
    EXPECT_EQ(&table.BandFor(table.levelData.back().Score + 100000), &table.levelData.back());
    EXPECT_EQ(&table.BandFor(-5), &table.levelData[0]);
}

TEST(PattemTable, WeightedPickFollowsTheRunningSum) {
    const std::vector<int> weights{0, 5, 5, 0};
    rules_test::ScriptedRandom random;
    std::map<int, int> picks;
    // The total is 10: answers 0 to 4 pick entry 1 and 5 to 9 pick entry 2. Answer 0 must pass
    // over entry 0, whose weight is zero.
    for (int r = 0; r < 10; ++r) {
        random.ints = {r};
        picks[PattemTableObj::WeightedPick(weights, false, random)]++;
    }
    EXPECT_EQ(picks, (std::map<int, int>{{1, 5}, {2, 5}}));
    EXPECT_EQ(random.rangeCalls.front(), (std::pair<int, int>{0, 10}));

    // Over the best score entries 0, 1 and 3 weigh 4: total 4 + 4 + 5 + 4.
    random.rangeCalls.clear();
    // The running sums are 4, 8, 13 and 17. Answer 8 is the first that belongs to entry 2, 12 the
    // last, and 16 falls to entry 3.
    random.ints = {0, 8, 12, 16};
    EXPECT_EQ(PattemTableObj::WeightedPick(weights, true, random), 0);
    EXPECT_EQ(PattemTableObj::WeightedPick(weights, true, random), 2);
    EXPECT_EQ(PattemTableObj::WeightedPick(weights, true, random), 2);
    EXPECT_EQ(PattemTableObj::WeightedPick(weights, true, random), 3);
    EXPECT_EQ(random.rangeCalls.front(), (std::pair<int, int>{0, 17}));

    // A zero total returns index 0 without a draw.
    random.rangeCalls.clear();
    EXPECT_EQ(PattemTableObj::WeightedPick({0, 0, 0, 0}, false, random), 0);
    EXPECT_TRUE(random.rangeCalls.empty());
}

TEST(PattemTable, WeightedPickIsFairOverManyDraws) {
    // The fixed seed gives the same sequence on every run. The standard deviation of each count is
    // about 71, so a margin of 400 is more than five of them.
    engine::Rng rng(5);
    game::RngRandomSource random(rng);
    int counts[3] = {};
    for (int i = 0; i < 20000; ++i) counts[PattemTableObj::WeightedPick({0, 5, 5}, false, random)]++;
    EXPECT_EQ(counts[0], 0);
    EXPECT_NEAR(counts[1], 10000, 400);
    EXPECT_NEAR(counts[2], 10000, 400);
}

TEST(PattemTable, ExceptionCycleInEveryThirdGame) {
    // Draws 16 to 18 close the first cycle of 18; adding 18 gives 34 to 36, and again 52 to 54.
    const std::vector<int> expected{16, 17, 18, 34, 35, 36, 52, 53, 54};
    EXPECT_EQ(ExceptionDraws(ExceptionOn(5, 3), 60), expected);
    EXPECT_EQ(ExceptionDraws(ExceptionOn(5, 6), 60), expected);
    EXPECT_TRUE(ExceptionDraws(ExceptionOn(5, 4), 60).empty());
    EXPECT_TRUE(ExceptionDraws(ExceptionOn(1, 3), 60).empty());  // fewer than 2 games ever
    ExceptionContext off = ExceptionOn(5, 3);
    off.isGetPatternException = false;
    EXPECT_TRUE(ExceptionDraws(off, 60).empty());
    ExceptionContext everyGameZero = ExceptionOn(5, 3);
    // A zero interval switches the exception off; it must not reach a remainder operation as the
    // divisor.
    everyGameZero.numberPlayException = 0;
    EXPECT_TRUE(ExceptionDraws(everyGameZero, 60).empty());
    // Two ordinary draws and one exception draw make a cycle of 3, and an interval of 1 lets every
    // game take part.
    ExceptionContext shortCycle = ExceptionOn(5, 1);
    shortCycle.numberToCreatePatternException = 2;
    shortCycle.numberPatternException = 1;
    shortCycle.numberPlayException = 1;
    EXPECT_EQ(ExceptionDraws(shortCycle, 10), (std::vector<int>{3, 6, 9}));
}

// Remote cycle lengths at the top of the range: no wrap to a negative end,
// so the ordinary draws simply go on.
TEST(PattemTable, ExceptionCycleOfHugeRemoteLengthsNeverWraps) {
    ExceptionContext huge = ExceptionOn(5, 3);
    // The sum of both lengths does not fit in a signed 64-bit integer, so the end of the cycle
    // cannot be found by plain addition.
    huge.numberToCreatePatternException = INT64_MAX;
    huge.numberPatternException = INT64_MAX;
    EXPECT_TRUE(ExceptionDraws(huge, 60).empty());
    // With no ordinary draws the cycle opens with an exception. INT_MIN % -1 is undefined in int
    // arithmetic because the quotient does not fit, yet this game must count as a multiple of the
    // interval.
    ExceptionContext everyDraw = ExceptionOn(5, INT_MIN);
    everyDraw.numberToCreatePatternException = 0;
    everyDraw.numberPatternException = INT64_MAX;
    everyDraw.numberPlayException = -1;
    EXPECT_EQ(ExceptionDraws(everyDraw, 3), (std::vector<int>{1, 2, 3}));
}

TEST(PattemTable, ExceptionShapeIgnoresBandAndOverBest) {
    // Indexed by the drawn number: O2 and I3 each hold two of the six places, I2 and L1 one each.
    const Types byK[] = {Types::O2, Types::O2, Types::I2, Types::I3, Types::I3, Types::L1};
    for (int k = 0; k < 6; ++k) {
        rules_test::ScriptedRandom random;
        random.ints = {k};
        EXPECT_EQ(PattemTableObj::GetTypeException(random), byK[k]);
        EXPECT_EQ(random.rangeCalls.front(), (std::pair<int, int>{0, 6}));
    }
    const PattemTableObj table = rules_test::ShippedTable();
    game::DrawCounter counter{15};  // the next draw is number 16
    rules_test::ScriptedRandom random;
    random.ints = {2};
    // A score past the bands and the over-best flag would both steer an ordinary draw. Here the
    // answer 2 goes straight to the exception list and gives I2.
    const game::ShapeDraw draw = table.Draw(99999, true, counter, ExceptionOn(5, 3), random);
    EXPECT_TRUE(draw.exception);
    EXPECT_EQ(draw.type, Types::I2);
    EXPECT_EQ(random.rangeCalls.size(), 1u);  // no weighted pick
}

namespace {

// The shipped table with one change applied.
template <typename Change>
PattemTableObj Broken(Change change) {
    PattemTableObj table = rules_test::ShippedTable();
    change(table);
    return table;
}

}  // namespace

TEST(PattemTable, UntrustworthyTablesAreRefusedWithOneMessage) {
    // Some changes break more than one rule, so the expected text also fixes which problem is
    // reported first. Overwriting entry 5 with I1 drops the shape that stood there as well, yet
    // the duplicate is named. The limit of 4 weights matches the over-best rule, which raises
    // entry 3.
    const struct {
        const char* name;
        PattemTableObj table;
        const char* message;
    } cases[] = {
        {"missing shape", Broken([](PattemTableObj& t) {
             // Weights are matched to shapes by position. The index is taken before the erase and
             // the same column leaves every band, so the missing shape is the only thing wrong.
             const int i = t.IndexOf(Types::W);
             t.listPattemsInfor.erase(t.listPattemsInfor.begin() + i);
             for (auto& b : t.levelData) b.weight.erase(b.weight.begin() + i);
         }),
         "shape W is missing"},
        {"listed twice", Broken([](PattemTableObj& t) { t.listPattemsInfor[5].type = Types::I1; }),
         "shape I1 is listed twice"},
        {"empty shape", Broken([](PattemTableObj& t) { t.listPattemsInfor[9].grid = {}; }), "has no block"},
        {"I2 bent", Broken([](PattemTableObj& t) { t.listPattemsInfor[t.IndexOf(Types::I2)].grid[8] = true; }),
         "shape I2 must be a straight line of 4 blocks"},
        {"no band", Broken([](PattemTableObj& t) { t.levelData.clear(); }), "no score band"},
        {"three weights", Broken([](PattemTableObj& t) { t.levelData[1].weight.resize(3); }),
         "has 3 weights, needs at least 4"},
        {"too many weights", Broken([](PattemTableObj& t) { t.levelData[0].weight.push_back(1); }),
         "more weights than there are shapes"},
        {"negative weight", Broken([](PattemTableObj& t) { t.levelData[2].weight[4] = -1; }),
         "negative weight for I1"},
        {"bands out of order", Broken([](PattemTableObj& t) { t.levelData[1].Score = t.levelData[0].Score; }),
         "does not have a higher Score"},
        {"no fitting shape", Broken([](PattemTableObj& t) { t.levelData[3].weight[t.IndexOf(Types::O0)] = 0; }),
         "band Level_4 gives no one-block shape a positive weight"},
    };
    for (const auto& c : cases) {
        const auto problem = c.table.Validate();
        // Stops before the dereference below when a table is wrongly accepted.
        ASSERT_TRUE(problem.has_value()) << c.name;
        EXPECT_NE(problem->find(c.message), std::string::npos) << c.name << ": " << *problem;
    }
}
