#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sim {

// A 95 % interval of a difference (or of one figure) and how it was found.
struct Interval {
    double low = 0;
    double high = 0;
    std::string method;  // "paired t", "t", "paired bootstrap", "bootstrap"

    bool Contains(double v) const { return low <= v && v <= high; }
    double HalfWidth() const { return (high - low) / 2; }
};

// The two-sided 95 % quantile of Student's t with `df` degrees of freedom
// (1.96 for large df).
double TQuantile95(int64_t df);

double Mean(const std::vector<double>& values);

// The mean of `values` with its t interval: of a difference when the
// values are differences of real pairs ("paired t"), else of one sample.
Interval MeanInterval(const std::vector<double>& values, bool paired);

// A statistic of a sample: given the indices of the items drawn, its value.
using SampleStatistic = std::function<double(const std::vector<int64_t>& indices)>;

// Percentile bootstrap of statistic(B) - statistic(A) (or of statistic(A)
// alone when `b` is empty). With `paired` the same draw of item indices
// serves both sides, so shared seeds stay together; otherwise each side is
// drawn on its own. Every resample r draws from its own generator seeded
// from (seed, r), so the result is the same on any number of `threads`.
// `p` (optional) gets the two-sided share of resamples beyond 0: twice
// the smaller share at or below and at or above it.
Interval BootstrapInterval(int64_t countA, const SampleStatistic& a, int64_t countB, const SampleStatistic& b,
                           bool paired, int resamples, uint64_t seed, int threads = 1, double* p = nullptr);

// Nearest-rank percentile (0 < p <= 100) of the values at `indices`.
double PercentileOf(const std::vector<double>& values, const std::vector<int64_t>& indices, double p);

}  // namespace sim
