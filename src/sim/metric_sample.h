#pragma once
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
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

// A figure of one sample with its interval, or why it has none.
struct Estimate {
    double value = 0;
    std::optional<Interval> interval;
    std::string note;  // why there is no interval ("only 1 game; ...")
};

// How intervals are found: means by t (of paired differences when the
// pairs are real), percentiles and ratios by a bootstrap of `resamples`
// draws from `seed`.
struct IntervalSettings {
    int resamples = 1000;
    uint64_t seed = 1;
    int threads = 1;  // the results do not depend on it
};

// A bootstrap from fewer items than this gives no interval: its few
// distinct resamples say little about the spread.
constexpr int64_t kFewestForBootstrap = 10;

Estimate EstimateOf(const Metric& metric, const Sample& sample, const IntervalSettings& settings);

// A against B.
struct Comparison {
    double a = 0, b = 0, difference = 0;
    int64_t pairs = 0;                 // items compared (the smaller sample when unpaired)
    std::optional<Interval> interval;  // of B - A; none from too few pairs or no spread
    std::string note;                  // why there is no interval
    // Two-sided p of this row alone (t, bootstrap, or the sign test when
    // every pair differs alike); NaN when there is no test.
    double p = std::nan("");
    // After Holm's adjustment across the rows of a run (`family` tests);
    // alone, the row's own p.
    double adjustedP = std::nan("");
    int family = 1;
    std::string verdict;

    // Beyond 0 by its interval and still at 5 % after the adjustment.
    bool Significant() const;
};

// `paired`: item i of A and item i of B share their seed.
Comparison Compare(const Metric& metric, const Sample& a, const Sample& b, bool paired,
                   const IntervalSettings& settings);

// Holm's adjustment across the rows of one run: each row's adjusted p,
// family size and verdict anew. `metrics[i]` is the metric of `rows[i]`.
void AdjustAcrossRows(const std::vector<const Metric*>& metrics, const std::vector<Comparison*>& rows);

// "B raises the mean score by 12.4 (95 % interval +11.3 to +13.5)", that
// no difference is shown when the interval holds 0, or why there is no
// verdict.
std::string Verdict(const Metric& metric, const Comparison& comparison);

// `value` in percent of `base`, or nothing when `base` is 0.
std::optional<double> RelativePercent(double value, double base);

// "p = 0.031", or "p < 0.0001".
std::string PText(double p);

// A number with the metric's decimals.
std::string FormatValue(double value, int decimals);

}  // namespace sim
