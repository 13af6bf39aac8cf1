#pragma once
#include <vector>

#include "sim/metric_sample.h"
#include "sim/sim_game.h"

namespace sim {

// The games of a run as a sample: one column per counter of GameRecord.
Sample GameSample(const std::vector<GameRecord>& records);

// What a run of games is judged by: score (mean, median, p90), drops per
// game, lines per clear, special clears, deals with retries and exception
// draws per game.
const std::vector<Metric>& GameMetrics();

// The metric named by `key` (see Metric::key), or null.
const Metric* FindGameMetric(const std::string& key);

}  // namespace sim
