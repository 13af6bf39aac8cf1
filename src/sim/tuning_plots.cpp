/*
 * Lays out the tuning charts on an SvgChart. RenderDistributions gives each distribution a row
 * with a histogram on the left and a cumulative curve on the right, overlaying a second series
 * when there is one. RenderSweep places one panel per metric in two columns, with a line of values
 * over its interval band. The helpers above them work out ranges, bins and curve points, using one
 * common range for both series so that they can be compared directly.
 */
#include "sim/tuning_plots.h"

#include <algorithm>
#include <cmath>

#include "sim/svg_chart.h"

namespace sim {
namespace {

constexpr int kBins = 40;
// Sizes in pixels. The gaps must leave room for the axis labels, panel titles and legends that the
// chart draws outside the plot area.
constexpr double kPanelWidth = 460, kPanelHeight = 250, kGapX = 110, kGapY = 120, kTop = 100, kLeft = 80;
const char* const kColourA = "#2f6fd0";
const char* const kColourB = "#e07b1f";

struct Span {
    double low = 0, high = 0;
};

// Gives the common range of both lists. No values at all give 0 to 1, and equal values get a width
// of 1, so later divisions by the span hold.
Span SpanOf(const std::vector<double>& a, const std::vector<double>& b) {
    Span s{0, 1};
    bool any = false;
    for (const auto* values : {&a, &b}) {
        for (double v : *values) {
            s.low = any ? std::min(s.low, v) : v;
            s.high = any ? std::max(s.high, v) : v;
            any = true;
        }
    }
    if (!(s.high > s.low)) s.high = s.low + 1;
    return s;
}

// The histogram's bars: a bin per value when there are few distinct values
// (counts per player, say), else 40 bins of equal width.
struct Bin {
    double x0, x1;
    double a = 0, b = 0;
};

std::vector<Bin> Bins(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> distinct(a);
    distinct.insert(distinct.end(), b.begin(), b.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // Up to 12 distinct values across both series get a bin each.
    const bool each = !distinct.empty() && distinct.size() <= 12;
    std::vector<Bin> bins;
    const Span span = SpanOf(a, b);
    // Slightly wider than a fortieth of the range, so the largest value falls inside the last bin
    // instead of on its upper edge. For 0 to 80 the width is about 2 and the value 80 goes to bin
    // 39.
    const double width = (span.high - span.low) / kBins * (1 + 1e-9);
    if (each) {
        double gap = distinct.size() > 1 ? distinct.back() - distinct.front() : 1;
        // The closest pair sets the bar width, so no bars overlap. The values 1, 2 and 4 give a
        // gap of 1 and bars from 0.6 to 1.4, 1.6 to 2.4 and 3.6 to 4.4.
        for (size_t i = 1; i < distinct.size(); ++i) gap = std::min(gap, distinct[i] - distinct[i - 1]);
        for (double v : distinct) bins.push_back({v - gap * 0.4, v + gap * 0.4});
    } else {
        for (int i = 0; i < kBins; ++i) bins.push_back({span.low + width * i, span.low + width * (i + 1)});
    }
    auto binOf = [&](double v) {
        // The search finds an exact match, since every value of both series is in the distinct
        // list and bins follow its order.
        if (each) return static_cast<size_t>(std::lower_bound(distinct.begin(), distinct.end(), v) - distinct.begin());
        return static_cast<size_t>(std::clamp(static_cast<int>(std::floor((v - span.low) / width)), 0, kBins - 1));
    };
    for (double v : a) bins[binOf(v)].a += 1;
    for (double v : b) bins[binOf(v)].b += 1;
    return bins;
}

// Share of the values at or below each sorted value, as a step curve.
std::vector<std::pair<double, double>> Cumulative(std::vector<double> values, Span span) {
    std::sort(values.begin(), values.end());
    std::vector<std::pair<double, double>> points{{span.low, 0}};
    const double n = static_cast<double>(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Equal values make one step, taken at the last of them. The values 1, 1, 3 over a span of
        // 0 to 4 give (0, 0), (1, 0), (1, 0.67), (3, 0.67), (3, 1), (4, 1).
        if (i + 1 < values.size() && values[i + 1] == values[i]) continue;
        const double before = points.back().second;
        points.push_back({values[i], before});
        points.push_back({values[i], static_cast<double>(i + 1) / n});
    }
    // Carries the curve to the right edge. Without values only the starting point remains, as a
    // share of 1 would be untrue.
    if (!values.empty()) points.push_back({span.high, 1});
    return points;
}

// A long label is cut to its unit ("per player-hour") along the axis; the
// panel's title has it whole.
std::string AxisLabel(const std::string& label) {
    const size_t per = label.rfind(" per ");
    // The last " per " decides, and the added 1 skips its leading space. Labels of up to 34
    // characters, or without that word, stay whole.
    return label.size() <= 34 || per == std::string::npos ? label : label.substr(per + 1);
}

}  // namespace

std::string RenderDistributions(const std::string& title, const std::vector<Distribution>& distributions,
                                const std::string& nameA, const std::string& nameB) {
    const double width = kLeft + 2 * kPanelWidth + kGapX + 40;
    const double height = kTop + static_cast<double>(distributions.size()) * (kPanelHeight + kGapY);
    SvgChart chart(width, height, title);
    double top = kTop;
    for (const Distribution& d : distributions) {
        // The data decides whether there is a second series; the names are used only for the
        // legend.
        const bool two = !d.b.empty();
        const std::vector<Bin> bins = Bins(d.a, d.b);
        // Starting at 1 keeps the count axis from collapsing when all bins are empty.
        double tallest = 1;
        for (const Bin& bin : bins) tallest = std::max({tallest, bin.a, bin.b});
        // Bins never returns an empty list, even for no values, so front() and back() are valid
        // here.
        chart.Panel(kLeft, top, kPanelWidth, kPanelHeight, {bins.front().x0, bins.back().x1}, {0, tallest},
                    d.label + ": histogram", d.label, "items per bin");
        for (const Bin& bin : bins) {
            // Two series are drawn translucent so that A still shows through B where their bars
            // overlap.
            chart.Bar(bin.x0, bin.x1, bin.a, kColourA, two ? 0.55 : 0.9);
            if (two) chart.Bar(bin.x0, bin.x1, bin.b, kColourB, 0.55);
        }
        if (two) chart.Legend({{kColourA, nameA}, {kColourB, nameB}});

        // A margin either side, so the first and last steps show.
        const Span span = SpanOf(d.a, d.b);
        // The margin is 4 % of the span on each side: 0 to 100 becomes -4 to 104. Both curves use
        // this range, so they start and end at the same x.
        const Span wide{span.low - (span.high - span.low) * 0.04, span.high + (span.high - span.low) * 0.04};
        chart.Panel(kLeft + kPanelWidth + kGapX, top, kPanelWidth, kPanelHeight, {wide.low, wide.high}, {0, 1},
                    d.label + ": cumulative share", d.label, "share at or below");
        chart.Line(Cumulative(d.a, wide), kColourA);
        if (two) {
            chart.Line(Cumulative(d.b, wide), kColourB, true);
            chart.Legend({{kColourA, nameA}, {kColourB, nameB}});
        }
        top += kPanelHeight + kGapY;
    }
    return chart.Finish();
}

std::string RenderSweep(const std::string& title, const std::string& key, const std::vector<double>& x,
                        const std::vector<SweepLine>& lines) {
    // Rounds up, so an odd number of metrics leaves the last row half filled: 5 lines need 3 rows.
    const size_t rows = (lines.size() + 1) / 2;
    const double width = kLeft + 2 * kPanelWidth + kGapX + 40;
    const double height = kTop + static_cast<double>(rows) * (kPanelHeight + kGapY);
    SvgChart chart(width, height, title);
    const Span xs = SpanOf(x, {});
    for (size_t i = 0; i < lines.size(); ++i) {
        const SweepLine& line = lines[i];
        // The range comes from the interval ends, so the whole band fits in the panel.
        const Span ys = SpanOf(line.low, line.high);
        // A little room above and below the band.
        const double pad = (ys.high - ys.low) * 0.08;
        // Even indices go left and odd ones right; index 3 is the right panel of the second row.
        chart.Panel(kLeft + static_cast<double>(i % 2) * (kPanelWidth + kGapX),
                    kTop + static_cast<double>(i / 2) * (kPanelHeight + kGapY), kPanelWidth, kPanelHeight,
                    {xs.low, xs.high}, {ys.low - pad, ys.high + pad}, line.label, key, AxisLabel(line.label));
        // The band goes first, so the line and dots stay visible on top of it.
        chart.Band(x, line.low, line.high, kColourA, 0.22);
        std::vector<std::pair<double, double>> points;
        for (size_t k = 0; k < x.size() && k < line.value.size(); ++k) points.push_back({x[k], line.value[k]});
        chart.Line(points, kColourA);
        chart.Dots(points, kColourA);
        // Legend boxes are drawn without opacity, so a solid pale colour stands in for the
        // translucent band.
        chart.Legend({{kColourA, "value"}, {"#b9cdee", "95 % interval"}});
    }
    return chart.Finish();
}

}  // namespace sim
