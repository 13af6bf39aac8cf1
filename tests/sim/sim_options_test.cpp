/*
 * Checks how a list of command-line words becomes a set of options: ParseOptions gives back either
 * the options or an error text, so each test first asks which of the two it got and then reads the
 * values or the reason.
 */
#include "sim/sim_options.h"

#include <gtest/gtest.h>

#include "platform/engine/data_paths.h"

using sim::ParseOptions;

TEST(SimOptions, DefaultsAndEveryOption) {
    const auto defaults = ParseOptions({});
    ASSERT_TRUE(defaults.options.has_value()) << defaults.error;
    EXPECT_EQ(defaults.options->games, 1000);
    EXPECT_EQ(defaults.options->seed, 1u);
    EXPECT_EQ(defaults.options->policy, sim::Policy::FirstFit);
    // The game's own table, beside the program.
    EXPECT_EQ(defaults.options->patterns, engine::DataPaths::PatternTable());

    // The seed is 2^64 - 1, the largest unsigned 64-bit number, which a signed or narrower parser
    // could not hold. --quiet takes no value: --games-csv follows it directly and must still be
    // read as an option.
    const auto all = ParseOptions({"--games", "42", "--seed", "18446744073709551615", "--threads", "4", "--policy",
                                   "strong", "--remote-config", "r.json", "--patterns", "p.txt", "--plot", "o.svg",
                                   "--best", "900", "--max-moves", "50", "--quiet", "--games-csv", "g.csv",
                                   "--power", "score_mean=4", "--list-keys"});
    ASSERT_TRUE(all.options.has_value()) << all.error;
    const sim::SimOptions& o = *all.options;
    EXPECT_EQ(o.games, 42);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.threads, 4);
    EXPECT_EQ(o.policy, sim::Policy::Strong);
    EXPECT_EQ(o.remoteConfig, "r.json");
    EXPECT_EQ(o.patterns, "p.txt");
    EXPECT_EQ(o.plot, "o.svg");
    EXPECT_EQ(o.best, 900);
    EXPECT_EQ(o.maxMoves, 50);
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.gamesCsv, "g.csv");
    EXPECT_EQ(o.power, "score_mean=4");
    EXPECT_TRUE(o.listKeys);
    // Parsed apart from the long list because --sweep and --power exclude each other, and
    // --baseline is accepted only together with --sweep.
    const auto sweep = ParseOptions({"--sweep", "score_line_1=10,20", "--baseline", "15"});
    ASSERT_TRUE(sweep.options.has_value()) << sweep.error;
    EXPECT_EQ(sweep.options->baseline, "15");
}

// Covers values out of range, words that are no number, a missing value, unknown names and options
// that do not go together. "12x" shows that the whole word must be a number, not just its start.
// In the last two cases each option is well formed and only the combination is refused.
TEST(SimOptions, BadArgumentsAreRefusedWithAReason) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--games", "0"}, "--games needs"},
        {{"--games", "ten"}, "--games needs"},
        {{"--games", "12x"}, "--games needs"},
        {{"--games", "-5"}, "--games needs"},
        {{"--games"}, "--games needs a value"},
        {{"--seed", "-1"}, "--seed needs"},
        {{"--threads", "0"}, "--threads needs"},
        {{"--policy", "greedy"}, "--policy is firstfit or strong"},
        {{"--best", "-3"}, "--best needs"},
        {{"--max-moves", "0"}, "--max-moves needs"},
        {{"--frobnicate", "1"}, "unknown argument --frobnicate"},
        {{"games"}, "unknown argument games"},
        {{"--baseline", "15"}, "--baseline is a value of --sweep"},
        {{"--sweep", "score_line_1=1,2", "--power", "3"}, "--power plans from a run or a --compare"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseOptions(c.args);
        EXPECT_FALSE(parsed.options.has_value()) << c.args[0];
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
    }
}
