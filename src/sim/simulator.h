#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "game/rules/piece_library.h"
#include "game/rules/rules_config.h"
#include "sim/sim_game.h"
#include "sim/sim_options.h"

namespace sim {

// The figures of a run.
struct SimSummary {
    int64_t games = 0;
    double meanScore = 0;
    int64_t medianScore = 0, p90Score = 0, bestScore = 0;
    double meanMoves = 0;
    int64_t medianMoves = 0, p90Moves = 0, mostMoves = 0;
    int64_t clears = 0, lines = 0, specialClears = 0;
    double linesPerClear = 0;
    int64_t deals = 0, dealsRetried = 0, retries = 0, fallbackDeals = 0;
    int64_t exceptionDraws = 0;
    int64_t capped = 0;
};

// Plays options.games games by each tuning of `configs`, side by side on
// options.threads threads (0: hardware threads): game i of every
// configuration in turn, then game i + 1. Game i always plays with
// GameSeed(seed, i) and lands in slot i of its configuration's records, so
// the records are the same for any thread count and as a run of that
// configuration alone. `progress` (optional) is called now and then on the
// calling thread with the games finished over all configurations.
std::vector<std::vector<GameRecord>> RunGames(const game::PieceLibrary& library,
                                              std::span<const game::RulesConfig> configs, const SimOptions& options,
                                              const std::function<void(int64_t done)>& progress = {});
// The same for one configuration.
std::vector<GameRecord> RunGames(const game::PieceLibrary& library, const game::RulesConfig& rules,
                                 const SimOptions& options, const std::function<void(int64_t done)>& progress = {});

SimSummary Summarise(const std::vector<GameRecord>& records);

// The nearest-rank percentile (0 < p <= 100) of sorted values.
int64_t Percentile(const std::vector<int64_t>& sorted, double p);

}  // namespace sim
