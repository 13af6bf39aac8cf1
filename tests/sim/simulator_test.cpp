/*
 * Plays batches of simulated games and checks their records: configuration, seed and game index
 * alone must decide a game, whatever the thread count and whichever other configurations run
 * alongside. RunGames returns one record a game in index order, or one such list for each
 * configuration when it is given several; Same compares two records, and Summarise folds a list
 * into means, percentiles and totals. The fixture supplies the piece library and the default
 * rules, and tests tune a copy or a fresh configuration instead of the fixture's own. The final
 * test follows the strong policy drop by drop against a plan computed directly.
 */
#include "sim/simulator.h"

#include <gtest/gtest.h>

#include "game/rules/board_rules.h"
#include "game/rules/pattern_table_loader.h"
#include "game/rules/strong_policy.h"
#include "sim/sim_policy.h"

namespace {

// EXPECT_TRUE records a failed load but lets the function go on, as ASSERT_TRUE cannot be used in
// a function that returns a value. value_or then puts in a default-made table, so there is still
// something to build the library from.
game::PieceLibrary Library() {
    const auto load = game::PatternTableLoader::LoadFile(std::string(BP_SOURCE_DIR) + "/data/patterns.txt");
    EXPECT_TRUE(load.table.has_value()) << load.error;
    return game::PieceLibrary(load.table.value_or(game::PattemTableObj{}), 10, 10);
}

// The tests for repeatable games see only the fields listed here. A new counter in GameRecord has
// to be added, or a difference in it goes unnoticed.
bool Same(const sim::GameRecord& a, const sim::GameRecord& b) {
    return a.score == b.score && a.moves == b.moves && a.clears == b.clears && a.lines == b.lines &&
           a.specialClears == b.specialClears && a.deals == b.deals && a.dealsRetried == b.dealsRetried &&
           a.retries == b.retries && a.fallbackDeals == b.fallbackDeals && a.exceptionDraws == b.exceptionDraws &&
           a.capped == b.capped;
}

class SimulatorTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so the pattern file is loaded again
    // every time and no test sees what another did to the library or the rules.
    game::PieceLibrary library = Library();
    game::RulesConfig rules;
};

}  // namespace

TEST_F(SimulatorTest, ResultsDoNotDependOnTheThreadCount) {
    for (sim::Policy policy : {sim::Policy::FirstFit, sim::Policy::Strong}) {
        sim::SimOptions options;
        options.games = policy == sim::Policy::FirstFit ? 200 : 4;
        options.maxMoves = policy == sim::Policy::FirstFit ? 100000 : 60;  // the strong games stay short
        options.seed = 7;
        options.policy = policy;
        options.threads = 1;
        const auto one = sim::RunGames(library, rules, options);
        options.threads = 4;
        const auto four = sim::RunGames(library, rules, options);
        ASSERT_EQ(one.size(), four.size());
        // Compares by position, so the order of the records must match as well as their content.
        for (size_t i = 0; i < one.size(); ++i) ASSERT_TRUE(Same(one[i], four[i])) << sim::PolicyName(policy) << " game " << i;
        // Another seed plays other games.
        options.seed = 8;
        // This run is still on four threads, which the loop above showed to make no difference, so
        // only the seed can account for a change.
        const auto other = sim::RunGames(library, rules, options);
        int differ = 0;
        for (size_t i = 0; i < one.size(); ++i) differ += !Same(one[i], other[i]);
        // One differing game is enough, since two seeds may well give some short games with equal
        // counts.
        EXPECT_GT(differ, 0);
    }
}

// The shrinking blocks of the work queue over two configurations' games:
// every game played once, in its own slot, whether the games divide among
// the threads or not, with more threads than games, and progress ending at
// the count.
TEST_F(SimulatorTest, EveryGameIsPlayedOnceInItsSlot) {
    struct Case {
        int64_t games;
        int threads;
    };
    // One game on 8 threads and three on 16 leave threads without work, and 97 on 3 does not
    // divide evenly. With two configurations each case plays double its number of games.
    const Case cases[] = {{1, 1}, {1, 8}, {3, 16}, {97, 3}, {256, 5}, {1000, 7}};
    game::RulesConfig tuned = rules;
    // One changed line value lets the two configurations' records differ, so that a game stored in
    // the wrong list can be noticed.
    tuned.scoreLine[0] = 99;
    const game::RulesConfig configs[] = {rules, tuned};
    sim::SimOptions options;
    options.seed = 11;
    for (const Case& c : cases) {
        options.games = c.games;
        options.threads = c.threads;
        int64_t last = -1, calls = 0;
        // Changes last and calls without a lock, so the test needs the progress calls to come one
        // at a time. The count may repeat but must not fall.
        const auto records = sim::RunGames(library, configs, options, [&](int64_t done) {
            EXPECT_GE(done, last);
            last = done;
            ++calls;
        });
        ASSERT_EQ(records.size(), 2u);
        EXPECT_GE(calls, 1);
        // Progress counts the games of both configurations together: 97 games each must end at
        // 194.
        EXPECT_EQ(last, 2 * c.games) << c.games << " games on " << c.threads;
        for (size_t k = 0; k < 2; ++k) {
            ASSERT_EQ(static_cast<int64_t>(records[k].size()), c.games);
            for (int64_t i = 0; i < c.games; ++i) {
                // PlayGame plays this one game by its index, outside the queue. A game left out,
                // stored twice or put in a neighbour's slot would differ from it.
                ASSERT_TRUE(Same(records[k][static_cast<size_t>(i)], sim::PlayGame(library, configs[k], options, i)))
                    << "game " << i << " of config " << k << ", " << c.games << " on " << c.threads;
            }
        }
    }
}

TEST_F(SimulatorTest, GamesPlayByTheRules) {
    sim::SimOptions options;
    options.games = 300;
    options.threads = 2;
    const auto records = sim::RunGames(library, rules, options);
    for (const auto& r : records) {
        EXPECT_GE(r.score, r.moves);          // at least one point per block
        EXPECT_GE(r.lines, r.clears);
        EXPECT_LE(r.specialClears, r.clears);
        EXPECT_GE(r.deals, 1);
        // This bound and the next hold moves between the trays used up and the trays dealt. With 4
        // deals, the first three trays were emptied, which takes 9 drops, and the fourth allows at
        // most 3 more, so moves lie between 9 and 12.
        EXPECT_GE(r.moves, 3 * (r.deals - 1));  // a new deal only once the tray is empty
        EXPECT_LE(r.moves, 3 * r.deals);
        EXPECT_EQ(r.fallbackDeals, 0);
        EXPECT_EQ(r.exceptionDraws, 0);       // the exception mode is off by default
        EXPECT_FALSE(r.capped);
    }
}

TEST_F(SimulatorTest, TheStrongPolicyOutscoresFirstFit) {
    sim::SimOptions options;
    // Seed, game count and move limit are the same for both policies, so the policy is the only
    // thing that changes between the two runs.
    options.games = 12;
    options.seed = 3;
    options.maxMoves = 200;  // far beyond a first-fit game, short enough for a quick test
    const auto firstFit = sim::Summarise(sim::RunGames(library, rules, options));
    options.policy = sim::Policy::Strong;
    const auto strong = sim::Summarise(sim::RunGames(library, rules, options));
    EXPECT_GT(strong.meanScore, 2 * firstFit.meanScore);
    EXPECT_GT(strong.meanMoves, firstFit.meanMoves);
}

TEST_F(SimulatorTest, TheTuningChangesTheGames) {
    sim::SimOptions options;
    options.games = 100;
    const auto plain = sim::Summarise(sim::RunGames(library, rules, options));
    game::RulesConfig tunedRules;
    tunedRules.isGetPatternException = true;
    tunedRules.numberPlayException = 1;
    tunedRules.scoreLine[0] = 1000;
    const auto tuned = sim::Summarise(sim::RunGames(library, tunedRules, options));
    EXPECT_GT(tuned.exceptionDraws, 0);
    // The raised line value is 1000, so the mean must grow by more than half of one such clear. A
    // small shift from the different draws alone would not pass.
    EXPECT_GT(tuned.meanScore, plain.meanScore + 500);
}

// Configurations played side by side in one process give each one the
// games a run of it alone gives, on any number of threads: no
// configuration's values reach another's games.
TEST_F(SimulatorTest, ConfigurationsSideBySidePlayAsEachAlone) {
    game::RulesConfig points;
    points.scoreLine = {30, 60, 90, 120, 150, 180, 210};
    points.numberLineSpecial = 2;
    game::RulesConfig exceptions;
    exceptions.isGetPatternException = true;
    exceptions.numberPlayException = 1;
    exceptions.numberToCreatePatternException = 4;
    exceptions.scoreLevel1 = 20;
    const std::vector<game::RulesConfig> configs = {rules, points, exceptions};
    for (sim::Policy policy : {sim::Policy::FirstFit, sim::Policy::Strong}) {
        sim::SimOptions options;
        options.games = policy == sim::Policy::FirstFit ? 150 : 3;
        options.maxMoves = policy == sim::Policy::FirstFit ? 100000 : 40;
        options.seed = 11;
        options.policy = policy;
        options.best = 30;
        options.threads = 1;
        std::vector<std::vector<sim::GameRecord>> alone;
        // The reference for what follows: each configuration in a run of its own, on a single
        // thread.
        for (const game::RulesConfig& config : configs) alone.push_back(sim::RunGames(library, config, options));
        // One thread comes first, which tests the side-by-side run by itself; four threads then
        // add the sharing of work.
        for (int threads : {1, 4}) {
            options.threads = threads;
            const auto together = sim::RunGames(library, configs, options);
            ASSERT_EQ(together.size(), configs.size());
            for (size_t c = 0; c < configs.size(); ++c) {
                ASSERT_EQ(together[c].size(), alone[c].size());
                for (size_t i = 0; i < alone[c].size(); ++i)
                    ASSERT_TRUE(Same(together[c][i], alone[c][i]))
                        << sim::PolicyName(policy) << ", " << threads << " threads, configuration " << c << ", game " << i;
            }
        }
        // The configurations do play apart.
        for (size_t c = 1; c < configs.size(); ++c) {
            // Compares each tuned configuration with the default one at index 0. If all of them
            // played the same games, values leaking from one to another would not show above.
            int differ = 0;
            for (size_t i = 0; i < alone[0].size(); ++i) differ += !Same(alone[0][i], alone[c][i]);
            EXPECT_GT(differ, 0) << sim::PolicyName(policy) << ", configuration " << c;
        }
    }
}

TEST_F(SimulatorTest, MoveLimitCapsAGame) {
    sim::SimOptions options;
    options.games = 10;
    options.maxMoves = 5;
    const auto summary = sim::Summarise(sim::RunGames(library, rules, options));
    EXPECT_EQ(summary.capped, 10);
    // The limit is inclusive: the fifth drop is still played and there is no sixth. All ten games
    // must last that long to count as capped.
    EXPECT_EQ(summary.mostMoves, 5);
}

TEST(SimulatorSummary, PercentilesByNearestRank) {
    const std::vector<int64_t> values{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    // Nearest rank takes the value at position p * n / 100, rounded up. Of ten values, 50 gives
    // the 5th, 50, while 91 gives 9.1 and so the 10th, 100. The result is always one of the
    // values, and an empty list gives 0.
    EXPECT_EQ(sim::Percentile(values, 50), 50);
    EXPECT_EQ(sim::Percentile(values, 90), 90);
    EXPECT_EQ(sim::Percentile(values, 91), 100);
    EXPECT_EQ(sim::Percentile(values, 100), 100);
    EXPECT_EQ(sim::Percentile({7}, 90), 7);
    EXPECT_EQ(sim::Percentile({}, 50), 0);

    std::vector<sim::GameRecord> records(4);
    for (int i = 0; i < 4; ++i) {
        records[i].score = (i + 1) * 100;
        records[i].moves = 10 + i;
        records[i].clears = 2;
        records[i].lines = 3;
    }
    const auto s = sim::Summarise(records);
    EXPECT_EQ(s.games, 4);
    EXPECT_DOUBLE_EQ(s.meanScore, 250);
    // Rank 2 of the four scores 100 to 400, which is 200, where the mean is 250.
    EXPECT_EQ(s.medianScore, 200);
    EXPECT_EQ(s.bestScore, 400);
    // Totals divided by totals: 12 lines in 8 clears make 1.5.
    EXPECT_DOUBLE_EQ(s.linesPerClear, 1.5);
    EXPECT_EQ(s.mostMoves, 13);
}

// The strong policy searches once a tray and plays the plan drop by drop;
// a call on any other board or tray plans afresh.
TEST_F(SimulatorTest, TheStrongPolicyPlaysItsPlanAndPlansAgainForAnotherBoard) {
    // A policy object of the test's own, with the same board size as the library. Its plan is the
    // yardstick that the drops from ChooseStrong are held against.
    const game::StrongPolicy policy(10, 10);
    game::BoardMask board;
    // Row 0 lacks only column 9, and row 5 below lacks columns 0 and 1, so lines are within reach
    // and the order of the drops matters.
    for (int c = 0; c < 9; ++c) board.Set(0, c, true);  // one cell short of a clear
    for (int c = 2; c < 10; ++c) board.Set(5, c, true);
    const sim::Tray start{game::TrayPiece{game::Types::O0, 0}, game::TrayPiece{game::Types::I1, 0},
                          game::TrayPiece{game::Types::L0, 1}};
    // An empty slot stays a null pointer. The others point at masks held by the library, which
    // must outlive the result.
    auto masks = [&](const sim::Tray& tray) {
        game::StrongPolicy::Tray out{};
        for (int s = 0; s < 3; ++s) {
            if (tray[s]) out[s] = &library.Mask(tray[s]->type, tray[s]->turns);
        }
        return out;
    };
    const game::PolicyPlan plan = policy.Plan(board, masks(start));
    ASSERT_EQ(plan.count, 3);
    game::BoardMask played = board;
    sim::Tray tray = start;
    for (int i = 0; i < 3; ++i) {
        const auto move = sim::ChooseStrong(played, tray, library, rules);
        ASSERT_TRUE(move.has_value()) << "drop " << i;
        EXPECT_EQ(move->slot, plan.moves[i].slot) << "drop " << i;
        EXPECT_EQ(move->anchor, plan.moves[i].anchor) << "drop " << i;
        // Carries the drop out in full: place the piece, clear full lines, then empty the slot.
        // The next call must find the board and tray that the plan expects, or its answer could
        // come from a new search.
        game::BoardRules::Place(played, *masks(tray)[move->slot], move->anchor);
        game::BoardRules::ClearFullLines(played);
        tray[move->slot].reset();
    }
    EXPECT_FALSE(sim::ChooseStrong(played, tray, library, rules).has_value());  // an empty tray
    // Half-way through a plan, a different board: its own plan's first drop.
    ASSERT_TRUE(sim::ChooseStrong(board, start, library, rules).has_value());
    game::BoardMask other = board;
    // The cells at columns 0 and 9 of row 9 lie too far apart for a single piece, so this board
    // cannot pass for the old one with one drop made.
    for (const auto& [r, c] : {std::pair{9, 0}, std::pair{9, 9}, std::pair{7, 5}}) other.Set(r, c, true);  // no one drop
    sim::Tray rest = start;
    // Empties the slot that the plan uses first, so the tray looks just as it would after that
    // drop. Only the board shows that the old plan no longer fits.
    rest[plan.moves[0].slot].reset();
    const game::PolicyPlan otherPlan = policy.Plan(other, masks(rest));
    const auto move = sim::ChooseStrong(other, rest, library, rules);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->slot, otherPlan.moves[0].slot);
    EXPECT_EQ(move->anchor, otherPlan.moves[0].anchor);
}
