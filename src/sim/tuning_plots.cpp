/*
 * Lays out whole pictures of tuning results on an SvgChart and returns them as text.
 * RenderDistributions puts an optional effects panel on top, then a row per distribution with its
 * histogram on the left and its cumulative curve on the right; RenderSweep fills a grid two panels
 * wide with lines and bands. Both work out the height first, because the chart takes its size when
 * it is made. A panel has to be started before anything is drawn into it, since the drawing calls
 * use the data units of the latest one.
 */
#include "sim/tuning_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sim/svg_chart.h"

namespace sim {
namespace {

constexpr int kBins = 40;
constexpr int kWholeBins = 100;  // whole numbers: one bar per value up to this many
constexpr double kPanelWidth = 460, kPanelHeight = 250, kGapX = 110, kGapY = 120, kTop = 100, kLeft = 80;
constexpr double kFarthest = 200;  // the effects axis, in percent either way
const char* const kColourA = "#2f6fd0";
const char* const kColourB = "#e07b1f";

struct Span {
    double low = 0, high = 0;
};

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
    // Equal values get a span of 1, so 5 and 5 give 5 to 6, and no values keep 0 to 1; bin widths
    // and panel ranges need a span above zero.
    if (!(s.high > s.low)) s.high = s.low + 1;
    return s;
}

// The histogram's bars: a bin per value when there are few distinct values
// (counts per player, say); when every value is whole, bins a whole number
// of units wide centred on whole numbers (one per value up to 100 values),
// so no bin holds one value more than its neighbour; else 40 bins.
struct Bin {
    double x0, x1;
    double a = 0, b = 0;
};

bool AllWhole(const std::vector<double>& a, const std::vector<double>& b) {
    for (const auto* values : {&a, &b}) {
        for (double v : *values) {
            // Up to 1e15 a double still holds halves exactly, which the bin edges at half units
            // rely on.
            if (v != std::floor(v) || std::fabs(v) > 1e15) return false;
        }
    }
    return true;
}

std::vector<Bin> Bins(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> distinct(a);
    distinct.insert(distinct.end(), b.begin(), b.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const bool each = !distinct.empty() && distinct.size() <= 12;
    const bool whole = !each && AllWhole(a, b);
    std::vector<Bin> bins;
    const Span span = SpanOf(a, b);
    // The hair of extra width keeps the highest value inside the last bin: over a span of 80 the
    // width is just above 2, so that value falls just below 40 and floor gives bin 39.
    double start = span.low, width = (span.high - span.low) / kBins * (1 + 1e-9);
    int count = kBins;
    if (whole) {
        // Whole values from 0 to 249 are 250 units, and 250 / 100 rounds up to a width of 3. The
        // first bin then runs from -0.5 to 2.5 and holds 0, 1 and 2, and 84 bins cover the rest.
        width = std::max(1.0, std::ceil((span.high - span.low + 1) / kWholeBins));
        start = span.low - 0.5;
        count = static_cast<int>(std::ceil((span.high - span.low + 1) / width));
    }
    if (each) {
        // Bars take 0.8 of the smallest distance between neighbours, so they do not touch: for 1,
        // 2 and 4 the gap is 1 and the first bar runs from 0.6 to 1.4. A single value gets a gap
        // of 1.
        double gap = distinct.size() > 1 ? distinct.back() - distinct.front() : 1;
        for (size_t i = 1; i < distinct.size(); ++i) gap = std::min(gap, distinct[i] - distinct[i - 1]);
        for (double v : distinct) bins.push_back({v - gap * 0.4, v + gap * 0.4});
    } else {
        for (int i = 0; i < count; ++i) bins.push_back({start + width * i, start + width * (i + 1)});
    }
    auto binOf = [&](double v) {
        // `distinct` was built from both lists, so lower_bound lands on the value itself, and its
        // index is also that of its bin.
        if (each) return static_cast<size_t>(std::lower_bound(distinct.begin(), distinct.end(), v) - distinct.begin());
        return static_cast<size_t>(std::clamp(static_cast<int>(std::floor((v - start) / width)), 0, count - 1));
    };
    for (double v : a) bins[binOf(v)].a += 1;
    for (double v : b) bins[binOf(v)].b += 1;
    return bins;
}

// Share of the values at or below each sorted value, as a step curve.
std::vector<std::pair<double, double>> Cumulative(std::vector<double> values, Span span) {
    // A distinct value adds two points at the same x, the share before it and the share with it,
    // which draws the upright of the step. For 1, 1, 3 over 0 to 4 the shares are 0 up to 1, 2/3
    // up to 3, then 1 to the right edge.
    std::sort(values.begin(), values.end());
    std::vector<std::pair<double, double>> points{{span.low, 0}};
    const double n = static_cast<double>(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Only the last of a run of equal values counts; i + 1 is then the number of values at or
        // below it.
        if (i + 1 < values.size() && values[i + 1] == values[i]) continue;
        const double before = points.back().second;
        points.push_back({values[i], before});
        points.push_back({values[i], static_cast<double>(i + 1) / n});
    }
    if (!values.empty()) points.push_back({span.high, 1});
    return points;
}

// A long label is cut to its unit ("per player-hour") along the axis; the
// panel's title has it whole.
std::string AxisLabel(const std::string& label) {
    const size_t per = label.rfind(" per ");
    return label.size() <= 34 || per == std::string::npos ? label : label.substr(per + 1);
}

// The answer first: every row's B - A in percent of A with its interval,
// the rows that stay significant after the run's adjustment in B's colour.
double DrawEffects(SvgChart& chart, const std::vector<EffectRow>& effects, double top) {
    const double rows = static_cast<double>(effects.size());
    // RenderDistributions works out the same height before the chart exists, so a change here has
    // to be made there too.
    const double height = 26 * rows + 20;
    // A few rows far out (a rate that starts near 0) would squeeze the
    // rest: the axis stops at kFarthest and those rows say their value.
    double low = 0, high = 0;
    size_t longest = 0;
    for (const EffectRow& e : effects) {
        for (const auto& v : {e.percent, e.low, e.high}) {
            // Both ends start at 0 and only move outwards, so the zero line stays within the axis.
            // Values are cut to 200 either way first: a row at +350 moves `high` to 200 and no
            // further.
            if (v) low = std::min(low, std::max(*v, -kFarthest)), high = std::max(high, std::min(*v, kFarthest));
        }
        longest = std::max(longest, e.label.size());
    }
    const double pad = std::max(high - low, 1.0) * 0.05;
    // Room for the names at 7 pixels a character, with 20 characters spare for the longest note
    // added below. A longest name of 20 characters puts the panel's left edge at 310; the cap
    // stops long names from taking more than the left half.
    const double labels = std::min(kLeft + kPanelWidth, 30 + 7.0 * static_cast<double>(longest + 20));
    const double right = kLeft + 2 * kPanelWidth + kGapX;
    chart.Panel(labels, top, right - labels, height, {low - pad, high + pad}, {-0.6, rows - 0.4},
                "B - A in percent of A with 95 % intervals (*: significant after Holm)",
                "B - A, % of A", "", false);
    // The panel may have widened the range to round ticks, so clamping uses the range it really
    // has.
    const SvgChart::Range x = chart.XRange();
    auto inside = [&](double v) { return std::clamp(v, x.low, x.high); };
    chart.Line({{0, -0.6}, {0, rows - 0.4}}, "#888888", true);
    for (size_t i = 0; i < effects.size(); ++i) {
        const EffectRow& e = effects[i];
        // The first effect gets the largest y and so the top row: three effects sit at 2, 1 and 0.
        const double y = rows - 1 - static_cast<double>(i);
        std::string label = e.label + (e.significant ? " *" : "");
        if (!e.percent) label += " (A is 0: not drawn)";
        else if (!e.low) label += " (no interval)";
        chart.RowLabel(y, label);
        if (!e.percent) continue;
        const char* colour = e.significant ? kColourB : "#777777";
        if (e.low && e.high) chart.Line({{inside(*e.low), y}, {inside(*e.high), y}}, colour);
        chart.Dots({{inside(*e.percent), y}}, colour);
        // The dot of such a row sits on the panel's edge, so its true value is written beside it,
        // on the inner side: left of a dot at the right edge, right of one at the left.
        if (*e.percent > x.high || *e.percent < x.low) {
            char text[48];
            std::snprintf(text, sizeof text, "%+.0f %%", *e.percent);
            chart.Label(inside(*e.percent), y, text, *e.percent > 0 ? -8 : 8, *e.percent > 0 ? "end" : "start");
        }
    }
    return height;
}

}  // namespace

std::string RenderDistributions(const std::string& title, const std::vector<EffectRow>& effects,
                                const std::vector<Distribution>& distributions, const std::string& nameA,
                                const std::string& nameB) {
    const double width = kLeft + 2 * kPanelWidth + kGapX + 40;
    const double effectsHeight = effects.empty() ? 0 : 26 * static_cast<double>(effects.size()) + 20 + kGapY;
    const double height = kTop + effectsHeight + static_cast<double>(distributions.size()) * (kPanelHeight + kGapY);
    SvgChart chart(width, height, title);
    double top = kTop;
    if (!effects.empty()) top += DrawEffects(chart, effects, top) + kGapY;
    for (const Distribution& d : distributions) {
        const bool two = !d.b.empty();
        const std::vector<Bin> bins = Bins(d.a, d.b);
        // Starting at 1 keeps the y range from being empty when there are no values to count.
        double tallest = 1;
        for (const Bin& bin : bins) tallest = std::max({tallest, bin.a, bin.b});
        // front and back need at least one bin. Bins gives that even for two empty lists, which
        // count as whole and get two bins, around 0 and 1.
        chart.Panel(kLeft, top, kPanelWidth, kPanelHeight, {bins.front().x0, bins.back().x1}, {0, tallest},
                    d.label + ": histogram", d.label, "items per bin");
        for (const Bin& bin : bins) {
            chart.Bar(bin.x0, bin.x1, bin.a, kColourA, two ? 0.55 : 0.9);
            if (two) chart.Bar(bin.x0, bin.x1, bin.b, kColourB, 0.55);
        }
        if (two) chart.Legend({{kColourA, nameA}, {kColourB, nameB}});

        // A margin either side, so the first and last steps show.
        const Span span = SpanOf(d.a, d.b);
        const Span wide{span.low - (span.high - span.low) * 0.04, span.high + (span.high - span.low) * 0.04};
        chart.Panel(kLeft + kPanelWidth + kGapX, top, kPanelWidth, kPanelHeight, {wide.low, wide.high}, {0, 1},
                    d.label + ": cumulative share", d.label, "share at or below");
        // The curve gets the widened span the panel was given, so it starts at the left edge with
        // 0 and runs on to the right edge.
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
                        const std::vector<SweepPanel>& panels) {
    // Rounds up, so five panels take three rows and the last row is half empty.
    const size_t rows = (panels.size() + 1) / 2;
    const double width = kLeft + 2 * kPanelWidth + kGapX + 40;
    const double height = kTop + static_cast<double>(rows) * (kPanelHeight + kGapY);
    SvgChart chart(width, height, title);
    const Span xs = SpanOf(x, {});
    static const char* const kColours[] = {kColourA, kColourB, "#3a9a4a", "#9a3aa0"};
    for (size_t i = 0; i < panels.size(); ++i) {
        const SweepPanel& panel = panels[i];
        Span ys{0, 0};
        bool first = true;
        for (const SweepLine& line : panel.lines) {
            const Span s = SpanOf(line.low, line.high);
            // The first line replaces the 0 to 0 start instead of joining it; otherwise the axis
            // would reach down to 0 for values that lie far from it.
            ys = first ? s : Span{std::min(ys.low, s.low), std::max(ys.high, s.high)};
            first = false;
        }
        // A little room above and below the bands.
        const double pad = (ys.high - ys.low) * 0.08;
        const std::string yLabel = panel.yLabel.empty() && !panel.lines.empty() ? AxisLabel(panel.lines.front().label)
                                                                                : panel.yLabel;
        // The index gives the column by its remainder and the row by its half: panel 3 goes to the
        // right column of the second row.
        chart.Panel(kLeft + static_cast<double>(i % 2) * (kPanelWidth + kGapX),
                    kTop + static_cast<double>(i / 2) * (kPanelHeight + kGapY), kPanelWidth, kPanelHeight,
                    {xs.low, xs.high}, {ys.low - pad, ys.high + pad}, panel.title, key, yLabel);
        std::vector<std::pair<std::string, std::string>> legend;
        for (size_t l = 0; l < panel.lines.size(); ++l) {
            const SweepLine& line = panel.lines[l];
            // Colours repeat from the fifth line on.
            const char* colour = kColours[l % 4];
            chart.Band(x, line.low, line.high, colour, 0.18);
            std::vector<std::pair<double, double>> points;
            for (size_t k = 0; k < x.size() && k < line.value.size(); ++k) points.push_back({x[k], line.value[k]});
            chart.Line(points, colour, l > 0);
            chart.Dots(points, colour);
            legend.push_back({colour, panel.lines.size() > 1 ? line.label : "value"});
        }
        // With one line the legend has room to explain the band; with several, the entries name
        // the lines instead.
        if (panel.lines.size() == 1) legend.push_back({"#b9cdee", "95 % interval"});
        chart.Legend(legend);
    }
    return chart.Finish();
}

}  // namespace sim
