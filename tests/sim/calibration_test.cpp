#include <gtest/gtest.h>

#include <map>

#include "game/rules/pattern_table_loader.h"
#include "sim/game_sample.h"
#include "sim/simulator.h"

namespace {

game::PieceLibrary Library() {
    const auto load = game::PatternTableLoader::LoadFile(std::string(BP_SOURCE_DIR) + "/data/patterns.txt");
    EXPECT_TRUE(load.table.has_value()) << load.error;
    return game::PieceLibrary(load.table.value_or(game::PattemTableObj{}), 10, 10);
}

sim::Sample Games(const game::PieceLibrary& library, uint64_t seed, int64_t games) {
    sim::SimOptions options;
    options.games = games;
    options.seed = seed;
    options.threads = 4;
    return sim::GameSample(sim::RunGames(library, game::RulesConfig{}, options));
}

}  // namespace

// A/A: the same configuration on two independent seed sets, game i against
// game i, many times over. Every difference is truly 0, so each 95 %
// interval should hold 0 in about 95 % of the seed sets. With 160 sets the
// share has a standard error of 1.7 points: 89 % to 99.5 % is a band of
// more than three of them below and the ceiling above.
TEST(Calibration, AaIntervalsHoldZeroNineteenTimesInTwenty) {
    const game::PieceLibrary library = Library();
    constexpr int kSets = 160;
    constexpr int64_t kGames = 150;
    const sim::IntervalSettings settings{400, 11, 4};
    std::map<std::string, int> held, tested;
    int familyWise = 0;
    for (int set = 0; set < kSets; ++set) {
        const sim::Sample a = Games(library, 5000 + 2 * static_cast<uint64_t>(set), kGames);
        const sim::Sample b = Games(library, 5001 + 2 * static_cast<uint64_t>(set), kGames);
        bool any = false;
        std::vector<sim::Comparison> rows;
        std::vector<const sim::Metric*> metrics;
        for (const sim::Metric& m : sim::GameMetrics()) {
            const sim::Comparison c = sim::Compare(m, a, b, true, {settings.resamples, settings.seed + set, 4});
            if (!c.interval) continue;
            ++tested[m.key];
            held[m.key] += c.interval->Contains(0);
            rows.push_back(c);
            metrics.push_back(&m);
        }
        std::vector<sim::Comparison*> pointers;
        for (sim::Comparison& c : rows) pointers.push_back(&c);
        sim::AdjustAcrossRows(metrics, pointers);
        for (const sim::Comparison& c : rows) any = any || c.Significant();
        familyWise += any;
    }
    for (const char* key : {"score_mean", "score_median", "score_p90", "drops_per_game", "lines_per_clear"}) {
        ASSERT_GE(tested[key], kSets * 9 / 10) << key;
        const double share = static_cast<double>(held[key]) / tested[key];
        RecordProperty(std::string("coverage_") + key, std::to_string(share));
        EXPECT_GE(share, 0.89) << key;
        EXPECT_LE(share, 0.995) << key;
    }
    RecordProperty("any_significant_share", std::to_string(static_cast<double>(familyWise) / kSets));
    // Holm holds the chance of any false verdict in a run near 5 % or below.
    EXPECT_LE(static_cast<double>(familyWise) / kSets, 0.10);
}
