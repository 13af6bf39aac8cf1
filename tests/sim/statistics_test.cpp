/*
 * Checks the simulator's statistics, option parsing and chart output in memory, against figures
 * worked out beforehand. Two small builders feed the tests: one wraps plain numbers as a
 * one-column sample, the other fills in a comparison by hand. Samples go through a metric into an
 * estimate or a comparison, whose value, interval, note and verdict are then examined. Hand-filled
 * comparisons skip the statistics and go straight to the wording of the verdict. The tests share
 * no fixture; what each one needs is built in its own body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "sim/confidence.h"
#include "sim/metric_sample.h"
#include "sim/p_values.h"
#include "sim/power_plan.h"
#include "sim/svg_chart.h"
#include "sim/sweep_request.h"

namespace {

// The size is stored apart from the columns, so it has to be set to the column's length here. The
// metrics applied to these samples look up the name "x", so the two must stay in step.
sim::Sample Column(const std::vector<double>& values) {
    sim::Sample s;
    s.size = static_cast<int64_t>(values.size());
    s.columns["x"] = values;
    return s;
}


// Supplies Verdict with its input directly. An empty interval with a NaN p stands for a row
// without a test; an empty interval with a real p stands for one where the sign test alone is
// left.
sim::Comparison Row(double difference, std::optional<sim::Interval> interval, double p, double adjusted, int family,
                    int64_t pairs = 100, std::string note = "") {
    sim::Comparison c;
    c.difference = difference;
    c.interval = interval;
    c.p = p;
    c.adjustedP = adjusted;
    c.family = family;
    c.pairs = pairs;
    c.note = std::move(note);
    return c;
}

}  // namespace

// One degree of freedom is the wide end of the table, while a million is practically the normal
// distribution, whose two-sided 95 % point is 1.960.
TEST(Confidence, TQuantileFromTableAndSeries) {
    EXPECT_NEAR(sim::TQuantile95(1), 12.706, 1e-3);
    EXPECT_NEAR(sim::TQuantile95(10), 2.228, 1e-3);
    EXPECT_NEAR(sim::TQuantile95(30), 2.042, 2e-3);
    EXPECT_NEAR(sim::TQuantile95(1000000), 1.960, 1e-3);
}

TEST(Confidence, MeanIntervalOfAKnownSample) {
    // Mean 3, sample sd sqrt(2.5), n 5: half width 2.776 * sqrt(2.5 / 5).
    const sim::Interval i = sim::MeanInterval({1, 2, 3, 4, 5}, true);
    // The factor 2.776 is the t quantile for n - 1 = 4 degrees of freedom. The half width is 2.776
    // * 0.7071 = 1.963, so the bounds lie near 1.037 and 4.963.
    EXPECT_NEAR(i.low, 3 - 2.776 * std::sqrt(0.5), 1e-3);
    EXPECT_NEAR(i.high, 3 + 2.776 * std::sqrt(0.5), 1e-3);
    EXPECT_EQ(i.method, "paired t");
    // A single value leaves no degrees of freedom and no spread, yet the lower bound must still be
    // a usable number: the value itself.
    EXPECT_EQ(sim::MeanInterval({7}, false).low, 7);
}

TEST(Confidence, BootstrapIsSeededAndCoversTheMedian) {
    std::vector<double> values;
    // Odd i give the odd numbers 1 to 399 and even i give 400 down to 0, so each whole number from
    // 0 to 400 occurs once, out of order. The median is therefore exactly 200.
    for (int i = 0; i < 401; ++i) values.push_back(i % 2 ? i : 400 - i);
    const sim::Sample s = Column(values);
    const sim::Metric median = sim::PercentileOf("median x", "x_median", "x", 50, 1);
    const sim::IntervalSettings settings{500, 9};
    const sim::Estimate one = sim::EstimateOf(median, s, settings);
    const sim::Estimate two = sim::EstimateOf(median, s, settings);
    EXPECT_EQ(one.value, 200);
    // The bounds are read through both optionals below, so the test has to stop here if either is
    // empty.
    ASSERT_TRUE(one.interval && two.interval) << one.note;
    EXPECT_TRUE(one.interval->Contains(200));
    EXPECT_LT(one.interval->high - one.interval->low, 100);
    EXPECT_EQ(one.interval->low, two.interval->low);
    EXPECT_EQ(one.interval->high, two.interval->high);
    EXPECT_EQ(one.interval->method, "bootstrap");
    // Changing just the second setting, 9 to 10, must move at least one bound. Requiring both to
    // move would be too strict, since two series of resamples can agree on one side by chance.
    const sim::Estimate other = sim::EstimateOf(median, s, {500, 10});
    ASSERT_TRUE(other.interval);
    EXPECT_TRUE(other.interval->low != one.interval->low || other.interval->high != one.interval->high);
}

TEST(Confidence, ComparisonOfShiftedSamples) {
    std::vector<double> a, b;
    for (int i = 0; i < 300; ++i) {
        a.push_back(i % 17);
        // Differences cycle through 2.0, 2.1 and 2.2, a hundred times each, so their mean is 2.1.
        // The small cycle matters: with a constant shift there would be no spread and no interval
        // to check.
        b.push_back(i % 17 + 2 + (i % 3) * 0.1);
    }
    const sim::IntervalSettings settings{400, 3};
    const struct {
        sim::Metric metric;
        const char* method;
    } cases[] = {
        {sim::MeanOf("mean x", "x_mean", "x", 2), "paired t"},
        {sim::PercentileOf("p90 x", "x_p90", "x", 90, 2), "paired bootstrap"},
    };
    for (const auto& c : cases) {
        const sim::Comparison cmp = sim::Compare(c.metric, Column(a), Column(b), true, settings);
        ASSERT_TRUE(cmp.interval) << cmp.note;
        EXPECT_GT(cmp.interval->low, 1.5) << c.method;
        EXPECT_LT(cmp.interval->high, 2.5) << c.method;
        EXPECT_EQ(cmp.interval->method, c.method);
        EXPECT_LT(cmp.p, 1e-4) << c.method;
        // Searching backwards from position 0 can match at the very start or not at all, so a
        // result of 0 means "starts with". The size of the change is left open here.
        EXPECT_EQ(cmp.verdict.rfind("B raises the " + c.metric.label + " by ", 0), 0u) << cmp.verdict;
        // The other way round, B lowers it.
        const sim::Comparison back = sim::Compare(c.metric, Column(b), Column(a), true, settings);
        EXPECT_EQ(back.verdict.rfind("B lowers the " + c.metric.label, 0), 0u) << back.verdict;
    }
    // The same items on both sides: no spread to build an interval from.
    const sim::Comparison same = sim::Compare(cases[0].metric, Column(a), Column(a), true, settings);
    EXPECT_FALSE(same.interval);
    EXPECT_EQ(same.verdict, "no verdict: A and B are equal in every one of the 300 pairs");
}

TEST(SweepRequest, ListsAndRanges) {
    // A range includes its end if a step lands on it: 0:1:0.25 reaches 1, whereas 0:1:0.3 stops at
    // 0.9 because the next step would be 1.2. Values are compared as text, so rounding noise such
    // as 0.8999 would fail. Words like "true" still need an entry in the numbers, which run
    // parallel to the values.
    const struct {
        const char* text;
        std::vector<std::string> values;
    } cases[] = {
        {"score_line_1=10,20,40", {"10", "20", "40"}},
        {"score_line_1=10:30:10", {"10", "20", "30"}},
        {"k=0:1:0.25", {"0", "0.25", "0.5", "0.75", "1"}},
        {"k=0:1:0.3", {"0", "0.3", "0.6", "0.9"}},
        {"k=5:5:1", {"5"}},
        {"is_get_pattern_exception=true,false", {"true", "false"}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto sweep = sim::ParseSweep(c.text, error);
        ASSERT_TRUE(sweep.has_value()) << c.text << ": " << error;
        EXPECT_EQ(sweep->values, c.values) << c.text;
        EXPECT_EQ(sweep->numbers.size(), c.values.size());
    }
    // These lack a part, leave an item empty, run backwards, use a step of zero that would never
    // arrive, or hold no numbers. The last one is well formed, but would expand to 1001 values and
    // is refused as well.
    for (const char* bad : {"score_line_1", "=1,2", "k=", "k=3:1:1", "k=1:3:0", "k=1:3", "k=a:b:c", "k=1,,2",
                            "k=0:1000:1"}) {
        std::string error;
        EXPECT_FALSE(sim::ParseSweep(bad, error).has_value()) << bad;
        EXPECT_NE(error.find("--sweep"), std::string::npos) << bad << ": " << error;
    }
}

TEST(SvgChart, TicksAreRoundAndCoverTheRange) {
    // The outer ticks may lie beyond the data but must enclose it. For 0 to 97 with 5 intervals
    // asked for, 97 / 5 = 19.4 becomes a step of 20 and the last tick is 100; for -3 to 3, 1.2
    // becomes 2.
    const struct {
        double low, high;
        std::vector<double> ticks;
    } cases[] = {
        {0, 97, {0, 20, 40, 60, 80, 100}},
        {1.057, 1.066, {1.056, 1.058, 1.06, 1.062, 1.064, 1.066}},
        {-3, 3, {-4, -2, 0, 2, 4}},
    };
    for (const auto& c : cases) {
        const std::vector<double> ticks = sim::SvgChart::Ticks(c.low, c.high, 5);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << ".." << c.high;
        for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
}

TEST(SvgChart, PanelsLabelEveryTickAndTheAxes) {
    sim::SvgChart chart(600, 400, "t");
    chart.Panel(80, 60, 400, 250, {0, 97}, {0, 0.9}, "panel", "x things", "y share");
    const std::string svg = chart.Finish();
    // Including the bracket before and the closing tag after makes each search match a whole
    // label: "20" cannot be found inside "120". The y range up to 0.9 is expected to step by 0.2.
    for (const char* label : {">0</text>", ">20</text>", ">40</text>", ">60</text>", ">80</text>", ">100</text>",
                              ">0.2</text>", ">0.8</text>", ">x things</text>", ">y share</text>", ">panel</text>"}) {
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(Verdict, QuotesTheIntervalAsComputed) {
    // The last argument sets the decimals, so 7 prints as 7.0. In a sentence with "lowers" the
    // difference loses its sign, while the bounds keep theirs.
    const sim::Metric m = sim::MeanOf("median score", "score_median", "score", 1);
    const double none = std::nan("");
    // The sign test p is 2 * 0.5^n when all n pairs lean one way. Three pairs give 0.25, too weak
    // for a verdict; twelve give 2^-11 = 0.00049, which carries one without an interval. The row
    // with 8 in its family has 0.03 * 8 = 0.24 as its adjusted p.
    const struct {
        sim::Comparison row;
        const char* verdict;
    } cases[] = {
        {Row(12.4, sim::Interval{11.3, 13.5, "paired t"}, 1e-6, 1e-6, 1),
         "B raises the median score by 12.4 (95 % interval +11.3 to +13.5)"},
        // Asymmetric: the bounds as they are, no "±".
        {Row(7, sim::Interval{2, 18, "paired bootstrap"}, 0.01, 0.01, 1),
         "B raises the median score by 7.0 (95 % interval +2.0 to +18.0)"},
        {Row(-3, sim::Interval{-4, -2, "paired t"}, 0.001, 0.004, 4),
         "B lowers the median score by 3.0 (95 % interval -4.0 to -2.0)"},
        {Row(0.5, sim::Interval{-1, 2, "paired t"}, 0.4, 1, 4),
         "no clear difference in the median score: +0.5 (95 % interval -1.0 to +2.0)"},
        // Beyond 0 alone, but not once the other rows share the 5 %.
        {Row(3, sim::Interval{0.2, 5.8, "paired t"}, 0.03, 0.24, 8),
         "B raises the median score by 3.0 (95 % interval +0.2 to +5.8), not significant after Holm's adjustment "
         "for 8 rows"},
        {Row(263, std::nullopt, none, none, 0, 1, "only 1 pair; an interval needs 2 or more"),
         "no verdict: only 1 pair; an interval needs 2 or more"},
        {Row(1, std::nullopt, 0.25, 0.25, 1, 3, "every one of the 3 pairs differs by +1.0"),
         "no verdict: every one of the 3 pairs differs by +1.0, too few pairs for the sign test (p = 0.25)"},
        {Row(1, std::nullopt, std::ldexp(1.0, -11), std::ldexp(1.0, -11), 1, 12,
             "every one of the 12 pairs differs by +1.0"),
         "B raises the median score by 1.0 in every one of the 12 pairs (sign test p = 0.00049)"},
    };
    for (const auto& c : cases) EXPECT_EQ(sim::Verdict(m, c.row), c.verdict);
}

TEST(Verdict, TooFewPairsOrNoSpreadGiveNoInterval) {
    const sim::IntervalSettings settings{200, 1};
    const sim::Metric mean = sim::MeanOf("mean x", "x_mean", "x", 2);
    const sim::Metric median = sim::PercentileOf("median x", "x_median", "x", 50, 2);
    // The limits differ by metric: a mean needs 2 pairs, a bootstrapped percentile 10. In the
    // nine-pair case the last pair is equal and the others differ by 1, so the note can't come
    // from identical differences. A note about equal differences uses the metric's two decimals.
    const struct {
        const char* name;
        const sim::Metric* metric;
        std::vector<double> a, b;
        const char* note;  // why there is no interval
        bool test;         // the sign test still has a p
    } cases[] = {
        {"one pair", &mean, {202}, {465}, "only 1 pair; an interval needs 2 or more", false},
        {"one pair, median", &median, {202}, {465}, "only 1 pair; a bootstrap interval needs 10 or more", false},
        {"nine pairs, median", &median, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 3, 4, 5, 6, 7, 8, 9, 9},
         "only 9 pairs; a bootstrap interval needs 10 or more", false},
        {"two pairs alike", &mean, {1, 5}, {2, 6}, "every one of the 2 pairs differs by +1.00", true},
        {"no pair differs", &mean, {1, 5, 7}, {1, 5, 7}, "A and B are equal in every one of the 3 pairs", false},
    };
    for (const auto& c : cases) {
        const sim::Comparison cmp = sim::Compare(*c.metric, Column(c.a), Column(c.b), true, settings);
        EXPECT_FALSE(cmp.interval) << c.name;
        EXPECT_EQ(cmp.note, c.note) << c.name;
        // A NaN p marks a row where no test was possible. Two pairs that both rise do have one, 2
        // * 0.5^2 = 0.5, which is far from significant, so the verdict stays "no verdict".
        EXPECT_EQ(!std::isnan(cmp.p), c.test) << c.name;
        EXPECT_FALSE(cmp.Significant()) << c.name;
        EXPECT_EQ(cmp.verdict.rfind("no verdict: ", 0), 0u) << c.name << ": " << cmp.verdict;
    }
    // One item alone: its value, and no interval.
    const sim::Estimate one = sim::EstimateOf(mean, Column({263}), settings);
    EXPECT_EQ(one.value, 263);
    EXPECT_FALSE(one.interval);
    EXPECT_EQ(one.note, "only 1 item; an interval needs 2 or more");
}

TEST(PValues, StudentTAgainstItsTable) {
    // Two-sided points of the t table, and t = 0.
    const struct {
        // The negative t must give the same p as its positive twin, because both tails count. The
        // tolerance allows for table points rounded to three decimals.
        double t, df, p;
    } cases[] = {{12.706, 1, 0.05}, {4.303, 2, 0.05}, {2.228, 10, 0.05}, {2.086, 20, 0.05},
                 {2.660, 60, 0.01}, {1.96, 1e7, 0.05}, {0, 5, 1},        {-2.228, 10, 0.05}};
    for (const auto& c : cases) EXPECT_NEAR(sim::TwoSidedTP(c.t, c.df), c.p, 2e-4) << c.t << ", " << c.df;
    EXPECT_DOUBLE_EQ(sim::AllSameSignP(1), 1);
    // Six pairs leaning one way give 2 / 64 = 0.03125. Five would give 0.0625, so six is the
    // smallest number that can pass the 5 % level.
    EXPECT_DOUBLE_EQ(sim::AllSameSignP(6), 0.03125);
}

TEST(PValues, HolmAgainstAHandComputedTable) {
    // Sorted: 0.001 x 5, 0.01 x 4, 0.02 x 3, 0.04 x 2, 0.30 x 1, each at
    // least the one before: 0.005, 0.04, 0.06, 0.08, 0.30. The NaN is no test.
    const double none = std::nan("");
    const std::vector<double> p = {0.04, 0.001, none, 0.30, 0.01, 0.02};
    const std::vector<double> expected = {0.08, 0.005, none, 0.30, 0.04, 0.06};
    // Results come back in the order of the input, not sorted, and the NaN keeps its place so that
    // indexes still match the rows.
    const std::vector<double> adjusted = sim::HolmAdjusted(p);
    ASSERT_EQ(adjusted.size(), expected.size());
    for (size_t i = 0; i < p.size(); ++i) {
        if (std::isnan(expected[i])) {
            EXPECT_TRUE(std::isnan(adjusted[i])) << i;
        } else {
            EXPECT_NEAR(adjusted[i], expected[i], 1e-12) << i;
        }
    }
    // Five of the six entries count. Were the NaN included, the smallest p would be multiplied by
    // 6 instead of 5.
    EXPECT_EQ(sim::FamilySize(p), 5);
    // 0.031 x 2 = 0.062 stays below the running 0.09; nothing passes 1.
    const std::vector<double> running = sim::HolmAdjusted({0.03, 0.031, 0.9});
    EXPECT_NEAR(running[0], 0.09, 1e-12);
    EXPECT_NEAR(running[1], 0.09, 1e-12);
    EXPECT_NEAR(running[2], 0.9, 1e-12);
    // The first becomes 0.5 * 2 = 1. The second would stay at 0.6 * 1, but is lifted to the
    // running maximum of 1.
    EXPECT_EQ(sim::HolmAdjusted({0.5, 0.6}), (std::vector<double>{1.0, 1.0}));
}

TEST(PowerPlan, ItemsForEightyPercentPower) {
    // Standard sizes of the two-sided t test at 5 % and 80 % power: an
    // effect of 0.5 sd needs 34 pairs, or 64 per group unpaired; 0.2 sd 199
    // pairs, or 394 per group.
    const struct {
        // What counts is the ratio of difference to spread: 10 and 2 are the 0.2 sd case. Unpaired
        // items are per group, so the total played is twice that number.
        double sd, difference;
        bool paired;
        int64_t items;
    } cases[] = {{1, 0.5, true, 34}, {1, 0.5, false, 64}, {10, 2, true, 199}, {10, 2, false, 394}};
    for (const auto& c : cases) {
        const auto n = sim::ItemsForPower(c.sd, c.difference, c.paired);
        ASSERT_TRUE(n.has_value());
        EXPECT_NEAR(static_cast<double>(*n), static_cast<double>(c.items), 1) << c.sd << "/" << c.difference;
    }
    // With no spread there is nothing to base a sample size on, so the result is empty rather than
    // zero.
    EXPECT_FALSE(sim::ItemsForPower(0, 1, true).has_value());
    std::string error;
    const auto request = sim::ParsePower("drops_per_game=0.5", error);
    ASSERT_TRUE(request.has_value()) << error;
    EXPECT_EQ(request->metric, "drops_per_game");
    EXPECT_EQ(request->difference, 0.5);
    // The difference must be a number above zero; a metric name before the equals sign is
    // optional, but may not be left empty once the sign is there.
    for (const char* bad : {"", "0", "-3", "x", "=2", "score_mean="}) {
        EXPECT_FALSE(sim::ParsePower(bad, error).has_value()) << bad;
        EXPECT_NE(error.find("--power"), std::string::npos) << bad;
    }
}
