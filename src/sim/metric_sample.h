#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/confidence.h"

namespace sim {

// Figures of many items (games, or players of the ad economy): one column
// of per-item values for each quantity.
struct Sample {
    int64_t size = 0;
    std::map<std::string, std::vector<double>> columns;

    const std::vector<double>& Column(const std::string& name) const;
};

// One figure of a sample: a mean, a percentile or a ratio of two sums.
struct Metric {
    enum class Kind { Mean, Percentile, Ratio };
    std::string label;     // "mean score", as the verdict says it
    std::string key;       // "score_mean", for JSON and CSV
    Kind kind = Kind::Mean;
    std::string column;
    std::string denominator;  // Ratio only
    double percentile = 50;   // Percentile only
    int decimals = 2;
    bool hiddenWhenZero = false;  // left out of tables when 0 for every item
};

// The three kinds, briefly.
Metric MeanOf(std::string label, std::string key, std::string column, int decimals);
Metric PercentileOf(std::string label, std::string key, std::string column, double percentile, int decimals);
Metric RatioOf(std::string label, std::string key, std::string column, std::string denominator, int decimals);

// The metric over the items at `indices` (all items when null).
double Evaluate(const Metric& metric, const Sample& sample, const std::vector<int64_t>* indices = nullptr);

struct Estimate {
    double value = 0;
    Interval interval;
};

// How intervals are found: means by t (of paired differences when the
// pairs are real), percentiles and ratios by a bootstrap of `resamples`
// draws from `seed`.
struct IntervalSettings {
    int resamples = 1000;
    uint64_t seed = 1;
    int threads = 1;  // the results do not depend on it
};

Estimate EstimateOf(const Metric& metric, const Sample& sample, const IntervalSettings& settings);

// A against B.
struct Comparison {
    double a = 0, b = 0, difference = 0;
    Interval interval;  // of B - A
    std::string verdict;
};

// `paired`: item i of A and item i of B share their seed.
Comparison Compare(const Metric& metric, const Sample& a, const Sample& b, bool paired,
                   const IntervalSettings& settings);

// "B raises the mean score by 12.4 ± 1.1 (95 %)", or that no difference is
// shown when the interval holds 0.
std::string Verdict(const Metric& metric, double difference, const Interval& interval);

// A number with the metric's decimals.
std::string FormatValue(double value, int decimals);

}  // namespace sim
