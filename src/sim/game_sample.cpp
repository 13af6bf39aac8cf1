/*
 * Turns finished game records into a column-per-counter sample and defines the figures computed
 * from those columns. The two halves meet only through column names: a metric reads the column
 * whose string it carries, so a name changed in one place must change in the other, or the metric
 * evaluates to 0.
 */
#include "sim/game_sample.h"

namespace sim {

Sample GameSample(const std::vector<GameRecord>& records) {
    Sample s;
    s.size = static_cast<int64_t>(records.size());
    // Takes a pointer to member, so one lambda serves counters of differing types by casting each
    // to double. Every column gets one value per record, the length that Evaluate checks against
    // the sample's size.
    auto column = [&](const char* name, auto field) {
        std::vector<double>& values = s.columns[name];
        values.reserve(records.size());
        for (const GameRecord& r : records) values.push_back(static_cast<double>(r.*field));
    };
    column("score", &GameRecord::score);
    column("drops", &GameRecord::moves);
    column("clears", &GameRecord::clears);
    column("lines", &GameRecord::lines);
    column("special_clears", &GameRecord::specialClears);
    column("deals", &GameRecord::deals);
    column("deals_retried", &GameRecord::dealsRetried);
    column("retries", &GameRecord::retries);
    column("exception_draws", &GameRecord::exceptionDraws);
    std::vector<double>& capped = s.columns["capped"];
    // Stored as 1 or 0, so the column's mean would be the share of capped games.
    for (const GameRecord& r : records) capped.push_back(r.capped ? 1 : 0);
    return s;
}

const std::vector<Metric>& GameMetrics() {
    // Built once on the first call and kept for the whole run, which is why FindGameMetric can
    // hand out pointers into it.
    static const std::vector<Metric> metrics = {
        MeanOf("mean score", "score_mean", "score", 1),
        PercentileOf("median score", "score_median", "score", 50, 1),
        PercentileOf("p90 score", "score_p90", "score", 90, 1),
        MeanOf("drops per game", "drops_per_game", "drops", 2),
        RatioOf("lines per clear", "lines_per_clear", "lines", "clears", 4),
        MeanOf("special clears per game", "special_clears_per_game", "special_clears", 3),
        MeanOf("deals with retries per game", "deals_with_retries_per_game", "deals_retried", 3),
        MeanOf("exception draws per game", "exception_draws_per_game", "exception_draws", 3),
    };
    return metrics;
}

const Metric* FindGameMetric(const std::string& key) {
    for (const Metric& m : GameMetrics()) {
        if (m.key == key) return &m;
    }
    return nullptr;
}

}  // namespace sim
