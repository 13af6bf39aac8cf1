/*
 * Evaluates metrics over samples, puts intervals around them and words the comparison of two
 * samples. Evaluate serves both for the figure itself and, wrapped by StatisticOf, for each
 * bootstrap draw, so a figure and its interval follow one formula. Compare chooses the interval
 * from the metric's kind and the pairing, then passes it to Verdict. A missing column or one of
 * the wrong length gives 0, not an error.
 */
#include "sim/metric_sample.h"

#include <cmath>
#include <cstdio>

namespace sim {

const std::vector<double>& Sample::Column(const std::string& name) const {
    // A shared empty column lets an unknown name still return a reference that stays valid.
    static const std::vector<double> kNone;
    const auto it = columns.find(name);
    return it == columns.end() ? kNone : it->second;
}

namespace {

double SumAt(const std::vector<double>& values, const std::vector<int64_t>* indices) {
    double sum = 0;
    if (indices) {
        // An index drawn several times adds its value each time. There is no bounds check here;
        // Evaluate compares the column lengths first.
        for (int64_t i : *indices) sum += values[static_cast<size_t>(i)];
    } else {
        for (double v : values) sum += v;
    }
    return sum;
}

std::vector<int64_t> AllIndices(int64_t size) {
    std::vector<int64_t> all(static_cast<size_t>(std::max<int64_t>(size, 0)));
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int64_t>(i);
    return all;
}

SampleStatistic StatisticOf(const Metric& metric, const Sample& sample) {
    // The function keeps references, so the metric and the sample must outlive it; here both last
    // through the BootstrapInterval call. It only reads them, so several workers can run it at
    // once.
    return [&metric, &sample](const std::vector<int64_t>& indices) { return Evaluate(metric, sample, &indices); };
}

}  // namespace

Metric MeanOf(std::string label, std::string key, std::string column, int decimals) {
    // The values follow the member order of Metric, so a member added before `decimals` shifts all
    // three builders. The 50 is only a filler, since a mean ignores the percentile.
    return {std::move(label), std::move(key), Metric::Kind::Mean, std::move(column), "", 50, decimals};
}
Metric PercentileOf(std::string label, std::string key, std::string column, double percentile, int decimals) {
    return {std::move(label), std::move(key), Metric::Kind::Percentile, std::move(column), "", percentile, decimals};
}
Metric RatioOf(std::string label, std::string key, std::string column, std::string denominator, int decimals) {
    return {std::move(label), std::move(key), Metric::Kind::Ratio, std::move(column), std::move(denominator), 50,
            decimals};
}

double Evaluate(const Metric& metric, const Sample& sample, const std::vector<int64_t>* indices) {
    const std::vector<double>& values = sample.Column(metric.column);
    // Indices are drawn up to sample.size, so a shorter column would be read past its end.
    if (values.size() != static_cast<size_t>(sample.size) || sample.size <= 0) return 0;
    const double count = indices ? static_cast<double>(indices->size()) : static_cast<double>(sample.size);
    switch (metric.kind) {
        case Metric::Kind::Mean:
            return count > 0 ? SumAt(values, indices) / count : 0;
        case Metric::Kind::Ratio: {
            const std::vector<double>& below = sample.Column(metric.denominator);
            if (below.size() != values.size()) return 0;
            const double denominator = SumAt(below, indices);
            return denominator > 0 ? SumAt(values, indices) / denominator : 0;
        }
        case Metric::Kind::Percentile:
            return indices ? PercentileOf(values, *indices, metric.percentile)
                           : PercentileOf(values, AllIndices(sample.size), metric.percentile);
    }
    return 0;
}

Estimate EstimateOf(const Metric& metric, const Sample& sample, const IntervalSettings& settings) {
    Estimate e;
    e.value = Evaluate(metric, sample);
    if (metric.kind == Metric::Kind::Mean) {
        e.interval = MeanInterval(sample.Column(metric.column), false);
    } else {
        // The count of 0 and the empty function ask for the interval of one sample alone.
        e.interval = BootstrapInterval(sample.size, StatisticOf(metric, sample), 0, {}, false, settings.resamples,
                                       settings.seed, settings.threads);
    }
    return e;
}

Comparison Compare(const Metric& metric, const Sample& a, const Sample& b, bool paired,
                   const IntervalSettings& settings) {
    Comparison c;
    c.a = Evaluate(metric, a);
    c.b = Evaluate(metric, b);
    c.difference = c.b - c.a;
    // Samples of different sizes cannot be matched item by item, so they are treated as
    // independent.
    paired = paired && a.size == b.size;
    if (metric.kind == Metric::Kind::Mean && paired) {
        const std::vector<double>& va = a.Column(metric.column);
        const std::vector<double>& vb = b.Column(metric.column);
        std::vector<double> differences(va.size());
        // Variation shared by a pair cancels out: A = 10, 20, 30 and B = 12, 21, 33 differ by 2,
        // 1, 3, which gives 2 ± 2.48, while the unpaired branch would give about 2 ± 36.
        for (size_t i = 0; i < va.size() && i < vb.size(); ++i) differences[i] = vb[i] - va[i];
        c.interval = MeanInterval(differences, true);
    } else if (metric.kind == Metric::Kind::Mean) {
        // Welch: the two means' errors added.
        const Interval ia = MeanInterval(a.Column(metric.column), false);
        const Interval ib = MeanInterval(b.Column(metric.column), false);
        // Independent errors add as squares: half widths of 3 and 4 give 5.
        const double half = std::hypot(ia.HalfWidth(), ib.HalfWidth());
        c.interval = {c.difference - half, c.difference + half, "t (unpaired)"};
    } else {
        // A goes first because the bootstrap subtracts its first statistic from its second, which
        // matches c.difference.
        c.interval = BootstrapInterval(a.size, StatisticOf(metric, a), b.size, StatisticOf(metric, b), paired,
                                       settings.resamples, settings.seed, settings.threads);
    }
    c.verdict = Verdict(metric, c.difference, c.interval);
    return c;
}

std::string FormatValue(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string Verdict(const Metric& metric, double difference, const Interval& interval) {
    // The interval around the difference, as "d ± h" (a bootstrap interval
    // need not be symmetric: the half width of its span).
    const std::string half = FormatValue(interval.HalfWidth(), metric.decimals);
    // The bounds count as inside, so an interval that just touches 0 shows no clear difference.
    if (interval.Contains(0)) {
        return "no clear difference in the " + metric.label + ": " + (difference >= 0 ? "+" : "") +
               FormatValue(difference, metric.decimals) + " ± " + half + " (95 %)";
    }
    // The verb carries the direction, so the number loses its sign: -3.2 within [-4.2, -2.2] at
    // one decimal reads "B lowers the mean score by 3.2 ± 1.0 (95 %)".
    return std::string("B ") + (difference > 0 ? "raises" : "lowers") + " the " + metric.label + " by " +
           FormatValue(std::fabs(difference), metric.decimals) + " ± " + half + " (95 %)";
}

}  // namespace sim
