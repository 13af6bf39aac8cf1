/*
 * Computes a metric over a sample, puts an interval around it, and compares two samples in numbers
 * and in words. Evaluate is the base: it runs once for the plain figure and again for the
 * bootstrap's index lists. Compare picks a paired t, an unpaired t or a bootstrap, and leaves
 * either an interval or a note saying why there is none. Verdict then reads the finished
 * comparison, so p, adjustedP and family must be set before it is called; AdjustAcrossRows repeats
 * that step once all rows of a run are known.
 */
#include "sim/metric_sample.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sim/p_values.h"

namespace sim {

const std::vector<double>& Sample::Column(const std::string& name) const {
    // An unknown name yields this shared empty vector, so the reference stays valid and callers
    // notice the gap by its length.
    static const std::vector<double> kNone;
    const auto it = columns.find(name);
    return it == columns.end() ? kNone : it->second;
}

namespace {

double SumAt(const std::vector<double>& values, const std::vector<int64_t>* indices) {
    double sum = 0;
    if (indices) {
        // An index that occurs twice is added twice, as resampling with replacement requires.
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
    // The closure holds references, so the metric and the sample must outlive it; both callers use
    // it only within the bootstrap call.
    return [&metric, &sample](const std::vector<int64_t>& indices) { return Evaluate(metric, sample, &indices); };
}

}  // namespace

Metric MeanOf(std::string label, std::string key, std::string column, int decimals) {
    // The fields are filled by position, so their order must match Metric's declaration. The 50 is
    // only a filler here, since a mean never reads the percentile.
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
    // A missing column has length 0 and fails this check, as does one with a value too few. The
    // result is then 0, which looks the same as a true 0.
    if (values.size() != static_cast<size_t>(sample.size) || sample.size <= 0) return 0;
    const double count = indices ? static_cast<double>(indices->size()) : static_cast<double>(sample.size);
    switch (metric.kind) {
        case Metric::Kind::Mean:
            return count > 0 ? SumAt(values, indices) / count : 0;
        case Metric::Kind::Ratio: {
            // Divides the sums instead of averaging each item's ratio, so items with a larger
            // denominator weigh more. Two games with 3 lines in 2 clears and 1 line in 1 clear
            // give 4 / 3 = 1.33, not the 1.25 that averaging 1.5 and 1 would give. A denominator
            // sum of 0 gives 0.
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

namespace {

struct Spread {
    int64_t n = 0;
    double mean = 0, sd = 0;
};

Spread SpreadOf(const std::vector<double>& values) {
    Spread s{static_cast<int64_t>(values.size()), Mean(values), 0};
    // With fewer than two values sd stays 0, because the n - 1 below would divide by zero. For 1,
    // 2, 3 the squares add up to 2 and sd is 1.
    if (s.n < 2) return s;
    double squares = 0;
    for (double v : values) squares += (v - s.mean) * (v - s.mean);
    s.sd = std::sqrt(squares / static_cast<double>(s.n - 1));
    return s;
}

bool AllEqual(const std::vector<double>& values) {
    // An exact comparison, and true for an empty vector, so callers check the count before they
    // read front().
    for (double v : values) {
        if (v != values.front()) return false;
    }
    return true;
}

std::string Signed(double v, int decimals) { return (v >= 0 ? "+" : "") + FormatValue(v, decimals); }

std::string Count(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Why a bootstrap of `n` items gives no interval, or "".
std::string BootstrapShortfall(int64_t n, const char* one, const char* many) {
    if (n >= kFewestForBootstrap) return {};
    return "only " + Count(n, one, many) + "; a bootstrap interval needs " +
           std::to_string(kFewestForBootstrap) + " or more";
}

// The paired t row, or its reasons for none.
void PairedMean(const std::vector<double>& va, const std::vector<double>& vb, int decimals, Comparison& c) {
    std::vector<double> differences(std::min(va.size(), vb.size()));
    // B minus A, the same direction as Comparison::difference, so a positive mean says that B is
    // higher.
    for (size_t i = 0; i < differences.size(); ++i) differences[i] = vb[i] - va[i];
    const Spread s = SpreadOf(differences);
    if (s.n < 2) {
        c.note = "only " + Count(s.n, "pair", "pairs") + "; an interval needs 2 or more";
        return;
    }
    if (AllEqual(differences)) {
        // No spread: the t interval would be a point. Every pair agrees, so
        // the sign test is the one test left.
        if (differences.front() == 0) {
            c.note = "A and B are equal in every one of the " + std::to_string(s.n) + " pairs";
        } else {
            c.note = "every one of the " + std::to_string(s.n) + " pairs differs by " +
                     Signed(differences.front(), decimals);
            // Leaves p without an interval, a pairing that Verdict recognises as the sign test.
            // When all differences are 0 there is no direction to test, and p stays NaN.
            c.p = AllSameSignP(s.n);
        }
        return;
    }
    // The standard error of the mean difference. Differences of 1, 2, 3 have mean 2 and sd 1, so
    // the error is 0.577 and t is 3.46 with 2 degrees of freedom.
    const double error = s.sd / std::sqrt(static_cast<double>(s.n));
    const double half = TQuantile95(s.n - 1) * error;
    c.interval = Interval{s.mean - half, s.mean + half, "paired t"};
    c.p = TwoSidedTP(s.mean / error, static_cast<double>(s.n - 1));
}

// Welch's t for two samples of their own.
void UnpairedMean(const std::vector<double>& va, const std::vector<double>& vb, Comparison& c) {
    const Spread sa = SpreadOf(va), sb = SpreadOf(vb);
    if (sa.n < 2 || sb.n < 2) {
        c.note = "only " + Count(std::min(sa.n, sb.n), "item", "items") + " on one side; an interval needs 2 or more";
        return;
    }
    const double wa = sa.sd * sa.sd / static_cast<double>(sa.n), wb = sb.sd * sb.sd / static_cast<double>(sb.n);
    // Both variances are 0, so the error would be 0 and the degrees of freedom 0 / 0. One side
    // without spread is fine, as the other still supplies the error.
    if (wa + wb <= 0) {
        c.note = "no spread on either side";
        return;
    }
    const double error = std::sqrt(wa + wb);
    // The Welch-Satterthwaite degrees of freedom, seldom a whole number. With 10 items on each
    // side and equal variances it comes to 4 / (2 / 9) = 18; unequal variances lower it.
    const double df = (wa + wb) * (wa + wb) /
                      (wa * wa / static_cast<double>(sa.n - 1) + wb * wb / static_cast<double>(sb.n - 1));
    // The quantile takes whole degrees of freedom, and rounding down errs towards a wider
    // interval. The p-value below uses the fractional df, so the two can differ slightly near the
    // 5 % line.
    const double half = TQuantile95(static_cast<int64_t>(std::floor(df))) * error;
    c.interval = Interval{c.difference - half, c.difference + half, "t (unpaired)"};
    c.p = TwoSidedTP(c.difference / error, df);
}

}  // namespace

Estimate EstimateOf(const Metric& metric, const Sample& sample, const IntervalSettings& settings) {
    Estimate e;
    e.value = Evaluate(metric, sample);
    // Means need only two items and some spread, while percentiles and ratios go on to the
    // bootstrap and its higher minimum.
    if (metric.kind == Metric::Kind::Mean) {
        const std::vector<double>& values = sample.Column(metric.column);
        if (values.size() < 2) {
            e.note = "only " + Count(static_cast<int64_t>(values.size()), "item", "items") +
                     "; an interval needs 2 or more";
        } else if (AllEqual(values)) {
            e.note = "every item has the value " + FormatValue(values.front(), metric.decimals);
        } else {
            e.interval = MeanInterval(values, false);
        }
        return e;
    }
    e.note = BootstrapShortfall(sample.size, "item", "items");
    if (!e.note.empty()) return e;
    const Interval interval = BootstrapInterval(sample.size, StatisticOf(metric, sample), 0, {}, false,
                                                settings.resamples, settings.seed, settings.threads);
    // An interval of no width would suggest perfect precision, so it is reported as a note
    // instead.
    if (interval.low == interval.high) {
        e.note = "every resample gives " + FormatValue(interval.low, metric.decimals);
    } else {
        e.interval = interval;
    }
    return e;
}

Comparison Compare(const Metric& metric, const Sample& a, const Sample& b, bool paired,
                   const IntervalSettings& settings) {
    Comparison c;
    c.a = Evaluate(metric, a);
    c.b = Evaluate(metric, b);
    c.difference = c.b - c.a;
    // Samples of different sizes cannot be matched item by item, so the request for pairing is
    // dropped without a message and the unpaired path is taken.
    paired = paired && a.size == b.size;
    c.pairs = std::min(a.size, b.size);
    if (metric.kind == Metric::Kind::Mean && paired) {
        PairedMean(a.Column(metric.column), b.Column(metric.column), metric.decimals, c);
    } else if (metric.kind == Metric::Kind::Mean) {
        UnpairedMean(a.Column(metric.column), b.Column(metric.column), c);
    } else if (c.note = BootstrapShortfall(c.pairs, paired ? "pair" : "item on one side", paired ? "pairs" : "items on one side"); c.note.empty()) {
        // Kept apart from c.p until the interval proves to have width. Otherwise c.p stays NaN,
        // and Verdict does not take a bootstrap p for a sign test.
        double p = std::nan("");
        const Interval interval = BootstrapInterval(a.size, StatisticOf(metric, a), b.size, StatisticOf(metric, b),
                                                    paired, settings.resamples, settings.seed, settings.threads, &p);
        if (interval.low == interval.high) {
            c.note = "every resample gives " + Signed(interval.low, metric.decimals);
        } else {
            c.interval = interval;
            c.p = p;
        }
    }
    // A row alone is a family of one. This has to come before Verdict, which asks Significant, and
    // that reads adjustedP.
    c.adjustedP = c.p;
    c.verdict = Verdict(metric, c);
    return c;
}

bool Comparison::Significant() const {
    // NaN needs its own check because NaN >= 0.05 is false and would pass. Without an interval, as
    // with the sign test, the p-value alone decides.
    if (std::isnan(adjustedP) || adjustedP >= 0.05) return false;
    return !interval || !interval->Contains(0);
}

void AdjustAcrossRows(const std::vector<const Metric*>& metrics, const std::vector<Comparison*>& rows) {
    std::vector<double> p;
    // Starts from each row's own p, not adjustedP, so a second call does not adjust twice.
    for (const Comparison* c : rows) p.push_back(c->p);
    const std::vector<double> adjusted = HolmAdjusted(p);
    const int family = FamilySize(p);
    for (size_t i = 0; i < rows.size() && i < metrics.size(); ++i) {
        rows[i]->adjustedP = adjusted[i];
        rows[i]->family = family;
        rows[i]->verdict = Verdict(*metrics[i], *rows[i]);
    }
}

std::optional<double> RelativePercent(double value, double base) {
    if (base == 0 || !std::isfinite(base) || !std::isfinite(value)) return std::nullopt;
    // The absolute base keeps the sign of the value: -5 against a base of -50 gives -10, still a
    // decrease.
    return value / std::fabs(base) * 100;
}

std::string PText(double p) {
    if (std::isnan(p)) return "no p";
    if (p < 1e-4) return "p < 0.0001";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "p = %.2g", p);
    return buffer;
}

std::string FormatValue(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string Verdict(const Metric& metric, const Comparison& c) {
    const int d = metric.decimals;
    const std::string direction = c.difference > 0 ? "raises" : "lowers";
    // A p without an interval comes only from the sign test. The branches run from significant
    // after adjustment, to significant only on its own, to too few pairs: 6 alike give 0.031, but
    // 5 give 0.0625 and can never reach 5 %.
    if (!c.interval) {
        // Every pair alike: the sign test alone may speak.
        if (!std::isnan(c.p) && c.Significant())
            return "B " + direction + " the " + metric.label + " by " + FormatValue(std::fabs(c.difference), d) +
                   " in every one of the " + std::to_string(c.pairs) + " pairs (sign test " + PText(c.p) + ")";
        if (!std::isnan(c.p) && c.p < 0.05)
            return "no verdict: " + c.note + " (sign test " + PText(c.p) +
                   "), not significant after Holm's adjustment for " + std::to_string(c.family) + " rows";
        if (!std::isnan(c.p))
            return "no verdict: " + c.note + ", too few pairs for the sign test (" + PText(c.p) + ")";
        return "no verdict: " + c.note;
    }
    const std::string interval =
        "95 % interval " + Signed(c.interval->low, d) + " to " + Signed(c.interval->high, d);
    // The interval is asked first, so a row whose interval holds 0 is called unclear whatever its
    // p-value.
    if (c.interval->Contains(0))
        return "no clear difference in the " + metric.label + ": " + Signed(c.difference, d) + " (" + interval + ")";
    std::string verdict = "B " + direction + " the " + metric.label + " by " + FormatValue(std::fabs(c.difference), d) +
                          " (" + interval + ")";
    if (!c.Significant())
        verdict += ", not significant after Holm's adjustment for " + std::to_string(c.family) + " rows";
    return verdict;
}

}  // namespace sim
