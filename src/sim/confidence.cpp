/*
 * Computes 95 % intervals in two ways, by Student's t from the spread of the values and by
 * resampling any statistic. MeanInterval combines Mean with TQuantile95. BootstrapInterval has
 * workers draw indices, evaluate the statistics and store one value per resample, then reads the
 * limits from the sorted values. PercentileOf takes the drawn indices too, so it can serve inside
 * such a statistic.
 */
#include "sim/confidence.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/engine/random.h"

namespace sim {

double TQuantile95(int64_t df) {
    // Small samples from the table, the rest by the Cornish-Fisher series.
    static constexpr double kTable[] = {0,     12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                                        2.201, 2.179,  2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086};
    // Entry 0 of the table is filler so that the index equals df. The series takes over smoothly:
    // df = 21 gives about 2.079, after 2.086 for 20.
    if (df < 1) return 0;
    if (df <= 20) return kTable[df];
    const double z = 1.959964, n = static_cast<double>(df);
    return z + (z * z * z + z) / (4 * n) + (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * n * n);
}

double Mean(const std::vector<double>& values) {
    if (values.empty()) return 0;
    double sum = 0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

Interval MeanInterval(const std::vector<double>& values, bool paired) {
    Interval interval{0, 0, paired ? "paired t" : "t"};
    const auto n = static_cast<int64_t>(values.size());
    const double mean = Mean(values);
    interval.low = interval.high = mean;
    // A single value has no spread and n - 1 would be a zero divisor, so the interval shrinks to
    // the mean.
    if (n < 2) return interval;
    double squares = 0;
    for (double v : values) squares += (v - mean) * (v - mean);
    // For 1, 2, 3 the squares sum to 2 and the error is sqrt(2 / 2 / 3) = 0.577; times 4.303 this
    // gives 2 ± 2.48.
    const double error = std::sqrt(squares / static_cast<double>(n - 1) / static_cast<double>(n));
    interval.low = mean - TQuantile95(n - 1) * error;
    interval.high = mean + TQuantile95(n - 1) * error;
    return interval;
}

namespace {

// Draws with replacement, so an index may repeat. `count` must be above 0, as it is the divisor.
void Draw(engine::Rng& rng, int64_t count, std::vector<int64_t>& indices) {
    indices.resize(static_cast<size_t>(count));
    for (int64_t& i : indices) i = static_cast<int64_t>(rng.NextU64() % static_cast<uint64_t>(count));
}

uint64_t ResampleSeed(uint64_t seed, int r) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(r) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

Interval BootstrapInterval(int64_t countA, const SampleStatistic& a, int64_t countB, const SampleStatistic& b,
                           bool paired, int resamples, uint64_t seed, int threads, double* p) {
    const bool two = countB > 0 && b;
    Interval interval{0, 0, paired && two ? "paired bootstrap" : "bootstrap"};
    // Too little to resample returns 0 to 0 and leaves `p` as the caller set it.
    if (countA <= 0 || resamples < 2) return interval;
    std::vector<double> values(static_cast<size_t>(resamples));
    std::atomic<int> next{0};
    auto work = [&] {
        std::vector<int64_t> drawA, drawB;
        // The shared counter gives each r to one worker, so no two write the same slot and no lock
        // is needed. The statistics run on several threads at once and must allow that.
        for (int r = next++; r < resamples; r = next++) {
            engine::Rng rng(ResampleSeed(seed, r));
            Draw(rng, countA, drawA);
            double v = a(drawA);
            if (two) {
                if (!paired) Draw(rng, countB, drawB);
                // When paired, b receives indices drawn from countA, so both samples must list the
                // same items in the same order.
                v = b(paired ? drawA : drawB) - v;
            }
            values[static_cast<size_t>(r)] = v;
        }
    };
    std::vector<std::thread> workers;
    // The calling thread works as well, so 4 threads start only 3 workers.
    for (int t = 1; t < std::clamp(threads, 1, 64); ++t) workers.emplace_back(work);
    work();
    for (auto& w : workers) w.join();
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        // With 1000 resamples the limits are the sorted values at 25 (24.975 rounded) and 974
        // (974.025 rounded).
        const auto i = static_cast<size_t>(std::clamp(q * (resamples - 1), 0.0, resamples - 1.0) + 0.5);
        return values[std::min(i, values.size() - 1)];
    };
    interval.low = at(0.025);
    interval.high = at(0.975);
    if (p) {
        // Values of exactly 0 count on both sides. With 10 of 1000 at or below 0, p is 0.02; if
        // all are 0 the doubled share is 2, hence the cap at 1.
        const auto below = std::upper_bound(values.begin(), values.end(), 0.0) - values.begin();
        const auto above = values.end() - std::lower_bound(values.begin(), values.end(), 0.0);
        *p = std::min(1.0, 2.0 * static_cast<double>(std::min(below, above)) / resamples);
    }
    return interval;
}

double PercentileOf(const std::vector<double>& values, const std::vector<int64_t>& indices, double p) {
    if (indices.empty()) return 0;
    std::vector<double> picked;
    picked.reserve(indices.size());
    for (int64_t i : indices) picked.push_back(values[static_cast<size_t>(i)]);
    // Four values at p = 50 give rank 2, so k = 1, the second smallest. The clamp keeps k inside
    // the list, and nth_element reorders only the copy.
    const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(picked.size())));
    const size_t k = std::clamp<size_t>(rank, 1, picked.size()) - 1;
    std::nth_element(picked.begin(), picked.begin() + static_cast<std::ptrdiff_t>(k), picked.end());
    return picked[k];
}

}  // namespace sim
