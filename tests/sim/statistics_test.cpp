/*
 * Checks the statistics behind the simulator's reports against figures that can be worked out by
 * hand. Small synthetic columns go through the interval and comparison code, whose result carries
 * bounds, a method name and a worded verdict. Separate tests cover the sweep syntax, with its
 * lists and ranges, and the chart's tick placement and labels. The bootstrap draws at random but
 * is seeded, so repeated runs can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim/confidence.h"
#include "sim/metric_sample.h"
#include "sim/svg_chart.h"
#include "sim/sweep_request.h"

namespace {

sim::Sample Column(const std::vector<double>& values) {
    sim::Sample s;
    // The size is kept equal to the column length: one value per observation.
    s.size = static_cast<int64_t>(values.size());
    s.columns["x"] = values;
    return s;
}

}  // namespace

TEST(Confidence, TQuantileFromTableAndSeries) {
    EXPECT_NEAR(sim::TQuantile95(1), 12.706, 1e-3);
    EXPECT_NEAR(sim::TQuantile95(10), 2.228, 1e-3);
    EXPECT_NEAR(sim::TQuantile95(30), 2.042, 2e-3);
    // With very many degrees of freedom the t quantile approaches the normal one, 1.960.
    EXPECT_NEAR(sim::TQuantile95(1000000), 1.960, 1e-3);
}

TEST(Confidence, MeanIntervalOfAKnownSample) {
    // Mean 3, sample sd sqrt(2.5), n 5: half width 2.776 * sqrt(2.5 / 5).
    const sim::Interval i = sim::MeanInterval({1, 2, 3, 4, 5}, true);
    EXPECT_NEAR(i.low, 3 - 2.776 * std::sqrt(0.5), 1e-3);
    EXPECT_NEAR(i.high, 3 + 2.776 * std::sqrt(0.5), 1e-3);
    EXPECT_EQ(i.method, "paired t");
    // A single value has no spread to estimate, so the lower bound is the value itself.
    EXPECT_EQ(sim::MeanInterval({7}, false).low, 7);
}

TEST(Confidence, BootstrapIsSeededAndCoversTheMedian) {
    std::vector<double> values;
    // Odd i gives i and even i gives 400 - i, also even, so each number from 0 to 400 occurs once
    // in mixed order. The median is therefore exactly 200.
    for (int i = 0; i < 401; ++i) values.push_back(i % 2 ? i : 400 - i);
    const sim::Sample s = Column(values);
    const sim::Metric median = sim::PercentileOf("median x", "x_median", "x", 50, 1);
    const sim::IntervalSettings settings{500, 9};
    const sim::Estimate one = sim::EstimateOf(median, s, settings);
    const sim::Estimate two = sim::EstimateOf(median, s, settings);
    EXPECT_EQ(one.value, 200);
    EXPECT_TRUE(one.interval.Contains(200));
    EXPECT_LT(one.interval.high - one.interval.low, 100);
    // Equal settings must reproduce the bounds bit for bit; changing only the 9 to 10 below must
    // move at least one of them.
    EXPECT_EQ(one.interval.low, two.interval.low);
    EXPECT_EQ(one.interval.high, two.interval.high);
    EXPECT_EQ(one.interval.method, "bootstrap");
    const sim::Estimate other = sim::EstimateOf(median, s, {500, 10});
    EXPECT_TRUE(other.interval.low != one.interval.low || other.interval.high != one.interval.high);
}

TEST(Confidence, ComparisonOfShiftedSamples) {
    std::vector<double> a, b;
    for (int i = 0; i < 300; ++i) {
        a.push_back(i % 17);
        // The pairwise differences cycle through 2, 2.1 and 2.2, with mean 2.1. Pairing cancels
        // the 0 to 16 spread of the base values, which is why the mean's interval can fit between
        // 1.5 and 2.5.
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
        EXPECT_GT(cmp.interval.low, 1.5) << c.method;
        EXPECT_LT(cmp.interval.high, 2.5) << c.method;
        EXPECT_EQ(cmp.interval.method, c.method);
        // rfind with start position 0 can only match at the beginning, so this is a starts-with
        // check that leaves the figures open.
        EXPECT_EQ(cmp.verdict.rfind("B raises the " + c.metric.label + " by ", 0), 0u) << cmp.verdict;
        // The other way round, B lowers it.
        const sim::Comparison back = sim::Compare(c.metric, Column(b), Column(a), true, settings);
        EXPECT_EQ(back.verdict.rfind("B lowers the " + c.metric.label, 0), 0u) << back.verdict;
    }
    const sim::Comparison same = sim::Compare(cases[0].metric, Column(a), Column(a), true, settings);
    // Every pairwise difference is zero, so the interval collapses to a point at zero and must not
    // be read as a change.
    EXPECT_EQ(same.verdict, "no clear difference in the mean x: +0.00 ± 0.00 (95 %)");
}

TEST(Confidence, VerdictWording) {
    const sim::Metric m = sim::MeanOf("mean score", "score_mean", "score", 1);
    // The figure after ± is half the interval's width: (13.5 - 11.3) / 2 = 1.1. The metric's last
    // argument sets the decimals. "Raises" and "lowers" carry the direction, so -3 prints as 3.0;
    // an interval that spans zero keeps the sign instead.
    EXPECT_EQ(sim::Verdict(m, 12.4, {11.3, 13.5, "paired t"}), "B raises the mean score by 12.4 ± 1.1 (95 %)");
    EXPECT_EQ(sim::Verdict(m, -3, {-4, -2, "paired t"}), "B lowers the mean score by 3.0 ± 1.0 (95 %)");
    EXPECT_EQ(sim::Verdict(m, 0.5, {-1, 2, "paired t"}), "no clear difference in the mean score: +0.5 ± 1.5 (95 %)");
}

TEST(SweepRequest, ListsAndRanges) {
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
        // A range includes its end when a step lands on it: 0:1:0.25 reaches 1, while 0:1:0.3
        // stops at 0.9 because 1.2 would overshoot. The values are compared as text, so 0.1-style
        // rounding noise would show.
        EXPECT_EQ(sweep->values, c.values) << c.text;
        EXPECT_EQ(sweep->numbers.size(), c.values.size());
    }
    // The last entry is well formed but would expand to 1001 values; the others lack a part, have
    // an empty item, run backwards, do not advance or are not numbers.
    for (const char* bad : {"score_line_1", "=1,2", "k=", "k=3:1:1", "k=1:3:0", "k=1:3", "k=a:b:c", "k=1,,2",
                            "k=0:1000:1"}) {
        std::string error;
        EXPECT_FALSE(sim::ParseSweep(bad, error).has_value()) << bad;
        EXPECT_NE(error.find("--sweep"), std::string::npos) << bad << ": " << error;
    }
}

TEST(SvgChart, TicksAreRoundAndCoverTheRange) {
    const struct {
        double low, high;
        std::vector<double> ticks;
    } cases[] = {
        {0, 97, {0, 20, 40, 60, 80, 100}},
        {1.057, 1.066, {1.056, 1.058, 1.06, 1.062, 1.064, 1.066}},
        {-3, 3, {-4, -2, 0, 2, 4}},
    };
    for (const auto& c : cases) {
        // The 5 is a target, not an exact count: two of the cases yield six ticks. The ends move
        // outwards to multiples of the step, so 0 to 97 in steps of 20 ends at 100.
        const std::vector<double> ticks = sim::SvgChart::Ticks(c.low, c.high, 5);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << ".." << c.high;
        for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
}

TEST(SvgChart, PanelsLabelEveryTickAndTheAxes) {
    sim::SvgChart chart(600, 400, "t");
    chart.Panel(80, 60, 400, 250, {0, 97}, {0, 0.9}, "panel", "x things", "y share");
    const std::string svg = chart.Finish();
    for (const char* label : {">0</text>", ">20</text>", ">40</text>", ">60</text>", ">80</text>", ">100</text>",
                              ">0.2</text>", ">0.8</text>", ">x things</text>", ">y share</text>", ">panel</text>"}) {
        // The angle brackets tie a label to the whole text, so ">0</text>" is not satisfied by the
        // end of "100".
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}
