/*
 * Builds an SVG document as one growing string. The constructor opens the document, Panel draws
 * the axes and stores the plot rectangle and data ranges, and the drawing methods turn data values
 * into pixels through X and Y. Panel therefore has to come before anything drawn in it, and a
 * second Panel redirects all later drawing to itself. Later elements cover earlier ones, so call
 * order is also stacking order. Texts are escaped on the way in, but colours and anchors are
 * written as given.
 */
#include "sim/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim {
namespace {

// Tenths of a pixel keep the output short. Opacities pass through here too, so they are also
// written in tenths.
std::string Px(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

// A tick label: as few digits as the step needs, thousands as "k".
std::string TickLabel(double v, double step) {
    char buffer[32];
    // Both tests must hold: with a step of 2500, 12500 becomes "12.5k" but 7500 stays "7500".
    if (std::fabs(v) >= 10000 && step >= 1000) {
        std::snprintf(buffer, sizeof buffer, "%gk", v / 1000);
    } else {
        // Enough decimals to write the step exactly (0.25, not 0.2).
        int decimals = 0;
        // For a step of 0.25 the scaled values are 0.25, 2.5 and 25; the last is whole, so two
        // decimals are used. The tolerance absorbs floating-point error and the limit of 6 ends
        // the search for steps such as 1/3.
        while (decimals < 6 && std::fabs(step * std::pow(10, decimals) - std::round(step * std::pow(10, decimals))) > 1e-6)
            ++decimals;
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    }
    // A tiny negative value rounds to "-0" when no decimals are shown.
    return std::string(buffer) == "-0" ? "0" : buffer;
}

// Rounds the ideal step up to 1, 2, 2.5, 5 or 10 times a power of ten. For 0 to 730 with 6 wanted,
// raw is about 121.7 and power 100, so 100 is too small and the step is 200. An empty or reversed
// range counts as a span of 1, which keeps log10 away from zero.
double TickStep(double low, double high, int wanted) {
    const double span = high > low ? high - low : 1;
    const double raw = span / std::max(wanted, 1);
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (raw <= m * power) return m * power;
    }
    return 10 * power;
}

}  // namespace

// Leaves the svg element open for the drawing methods; Finish closes it. The white background goes
// in before any drawing so that it lies beneath everything.
SvgChart::SvgChart(double width, double height, const std::string& title) {
    svg_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Px(width) + "\" height=\"" + Px(height) +
            "\" viewBox=\"0 0 " + Px(width) + " " + Px(height) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg_ += "<title>" + Escaped(title) + "</title>\n";
    svg_ += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg_ += "<text x=\"" + Px(width / 2) + "\" y=\"26\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">" +
            Escaped(title) + "</text>\n";
}

std::vector<double> SvgChart::Ticks(double low, double high, int wanted) {
    const double step = TickStep(low, high, wanted);
    std::vector<double> ticks;
    // From the last tick at or below low to the first at or above high.
    const double first = std::floor(low / step + 1e-9);
    // Each tick is computed as i * step, so rounding errors do not add up along the axis. The
    // limit of 50 bounds the loop whatever the range.
    for (double i = first; ticks.size() < 50; i += 1) {
        const double v = i * step;
        ticks.push_back(std::fabs(v) < step * 1e-9 ? 0 : v);
        // Tested after the push, so the tick that reaches `high` is included: 0 to 730 gives 0,
        // 200, 400, 600, 800.
        if (v >= high - step * 1e-9) break;
    }
    return ticks;
}

// Works character by character in one pass, so the ampersands it writes are not escaped again.
// Apostrophes can stay because attributes here are written in double quotes.
std::string SvgChart::Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Values outside the range are not clipped and land outside the plot area.
double SvgChart::X(double v) const { return left_ + (v - x_.low) / (x_.high - x_.low) * width_; }
// Flipped, because SVG's y grows downwards: y_.low maps to the bottom edge and y_.high to the top.
double SvgChart::Y(double v) const { return top_ + height_ - (v - y_.low) / (y_.high - y_.low) * height_; }

// The rectangle is the plot area alone. Title, tick labels and axis labels lie outside it, with
// offsets of up to 34 above, 38 below and 52 to the left, so the caller must leave those margins.
void SvgChart::Panel(double left, double top, double width, double height, Range x, Range y,
                     const std::string& title, const std::string& xLabel, const std::string& yLabel, bool yTicks) {
    left_ = left, top_ = top, width_ = width, height_ = height;
    // Rounds a range out to whole ticks, so 0 to 730 becomes 0 to 800. The negated test also
    // replaces a NaN `high`, which a plain `<=` would let through.
    auto widen = [](Range r, int wanted) {
        if (!(r.high > r.low)) r.high = r.low + 1;
        const std::vector<double> ticks = Ticks(r.low, r.high, wanted);
        return Range{std::min(r.low, ticks.front()), std::max(r.high, ticks.back())};
    };
    x_ = widen(x, 6);
    // Without y ticks the range is kept as given, so rows named by RowLabel stay where the caller
    // put them.
    y_ = yTicks ? widen(y, 5) : Range{y.low, y.high > y.low ? y.high : y.low + 1};

    svg_ += "<g class=\"panel\">\n";
    svg_ += "<text x=\"" + Px(left) + "\" y=\"" + Px(top - 34) + "\" font-size=\"13\" font-weight=\"bold\">" +
            Escaped(title) + "</text>\n";
    for (double t : Ticks(x_.low, x_.high, 6)) {
        // The step is chosen afresh for the widened range and can grow. With 6 wanted, -10 to 590
        // widens to -100 to 600, whose step is 200; its first tick, -200, lies outside and is
        // skipped.
        if (t < x_.low - 1e-9 || t > x_.high + 1e-9) continue;
        svg_ += "<line x1=\"" + Px(X(t)) + "\" y1=\"" + Px(top + height) + "\" x2=\"" + Px(X(t)) + "\" y2=\"" +
                Px(top + height + 5) + "\" stroke=\"black\"/>\n";
        svg_ += "<text x=\"" + Px(X(t)) + "\" y=\"" + Px(top + height + 18) + "\" text-anchor=\"middle\">" +
                TickLabel(t, TickStep(x_.low, x_.high, 6)) + "</text>\n";
    }
    // Grid lines are written before the axes and before any data, so both cover them.
    for (double t : yTicks ? Ticks(y_.low, y_.high, 5) : std::vector<double>{}) {
        if (t < y_.low - 1e-9 || t > y_.high + 1e-9) continue;
        svg_ += "<line x1=\"" + Px(left) + "\" y1=\"" + Px(Y(t)) + "\" x2=\"" + Px(left + width) + "\" y2=\"" +
                Px(Y(t)) + "\" stroke=\"#e4e4e4\"/>\n";
        svg_ += "<line x1=\"" + Px(left - 5) + "\" y1=\"" + Px(Y(t)) + "\" x2=\"" + Px(left) + "\" y2=\"" + Px(Y(t)) +
                "\" stroke=\"black\"/>\n";
        svg_ += "<text x=\"" + Px(left - 8) + "\" y=\"" + Px(Y(t) + 4) + "\" text-anchor=\"end\">" +
                TickLabel(t, TickStep(y_.low, y_.high, 5)) + "</text>\n";
    }
    svg_ += "<path d=\"M" + Px(left) + " " + Px(top) + " V" + Px(top + height) + " H" + Px(left + width) +
            "\" fill=\"none\" stroke=\"black\"/>\n";
    svg_ += "<text x=\"" + Px(left + width / 2) + "\" y=\"" + Px(top + height + 38) + "\" text-anchor=\"middle\">" +
            Escaped(xLabel) + "</text>\n";
    // Moving the origin first makes the rotation turn the text about its own anchor, so it reads
    // upwards beside the axis.
    svg_ += "<text transform=\"translate(" + Px(left - 52) + " " + Px(top + height / 2) +
            ") rotate(-90)\" text-anchor=\"middle\">" + Escaped(yLabel) + "</text>\n";
    svg_ += "</g>\n";
}

void SvgChart::Bar(double x0, double x1, double y, const std::string& colour, double opacity) {
    // Bars stand on the bottom of the range, not on zero; a value below it gets height 0.
    const double h = std::max(0.0, Y(y_.low) - Y(std::max(y, y_.low)));
    // One pixel is taken off the width to part neighbouring bars, but 0.5 is kept so that very
    // narrow bars still show.
    svg_ += "<rect x=\"" + Px(X(x0)) + "\" y=\"" + Px(Y(y_.low) - h) + "\" width=\"" +
            Px(std::max(0.5, X(x1) - X(x0) - 1)) + "\" height=\"" + Px(h) + "\" fill=\"" + colour +
            "\" fill-opacity=\"" + Px(opacity) + "\"/>\n";
}

void SvgChart::Line(const std::vector<std::pair<double, double>>& points, const std::string& colour, bool dashed) {
    if (points.empty()) return;
    std::string d;
    for (size_t i = 0; i < points.size(); ++i)
        d += (i ? " L" : "M") + Px(X(points[i].first)) + " " + Px(Y(points[i].second));
    svg_ += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\"" +
            (dashed ? " stroke-dasharray=\"6 3\"" : "") + "/>\n";
}

// Traces the upper edge left to right and the lower edge back, then closes the outline for
// filling. If the lists differ in length, the surplus is ignored.
void SvgChart::Band(const std::vector<double>& x, const std::vector<double>& low, const std::vector<double>& high,
                    const std::string& colour, double opacity) {
    const size_t n = std::min({x.size(), low.size(), high.size()});
    if (n == 0) return;
    std::string d;
    for (size_t i = 0; i < n; ++i) d += (i ? " L" : "M") + Px(X(x[i])) + " " + Px(Y(high[i]));
    // The test comes before the decrement, so the unsigned index runs from n - 1 down to 0 and
    // stops without wrapping.
    for (size_t i = n; i-- > 0;) d += " L" + Px(X(x[i])) + " " + Px(Y(low[i]));
    svg_ += "<path d=\"" + d + " Z\" fill=\"" + colour + "\" fill-opacity=\"" + Px(opacity) + "\" stroke=\"none\"/>\n";
}

void SvgChart::Dots(const std::vector<std::pair<double, double>>& points, const std::string& colour) {
    for (const auto& [x, y] : points)
        svg_ += "<circle cx=\"" + Px(X(x)) + "\" cy=\"" + Px(Y(y)) + "\" r=\"3\" fill=\"" + colour + "\"/>\n";
}

// `x` and `y` are data values, while `dx` is a shift in pixels that does not change with the
// scale.
void SvgChart::Label(double x, double y, const std::string& text, double dx, const char* anchor) {
    svg_ += "<text x=\"" + Px(X(x) + dx) + "\" y=\"" + Px(Y(y) + 4) + "\" text-anchor=\"" + anchor + "\">" +
            Escaped(text) + "</text>\n";
}

// Takes the place of a y tick label, so it suits panels drawn with yTicks off.
void SvgChart::RowLabel(double y, const std::string& text) {
    svg_ += "<text x=\"" + Px(left_ - 10) + "\" y=\"" + Px(Y(y) + 4) + "\" text-anchor=\"end\">" + Escaped(text) +
            "</text>\n";
}

void SvgChart::Legend(const std::vector<std::pair<std::string, std::string>>& entries) {
    // One line above the plot area, ending at its right edge, so it never
    // covers data.
    double wanted = 0;
    // Text width is estimated at 7 pixels a byte, plus 30 for the swatch and gaps: entries "A" and
    // "B" need 74 pixels. The advance in the loop below must use the same sum, or the row no
    // longer ends at the right edge.
    for (const auto& entry : entries) wanted += 30 + 7.0 * static_cast<double>(entry.second.size());
    double x = left_ + width_ - wanted;
    const double y = top_ - 20;
    svg_ += "<g class=\"legend\">\n";
    for (const auto& [colour, text] : entries) {
        svg_ += "<rect x=\"" + Px(x) + "\" y=\"" + Px(y) + "\" width=\"14\" height=\"10\" fill=\"" + colour + "\"/>\n";
        svg_ += "<text x=\"" + Px(x + 19) + "\" y=\"" + Px(y + 9) + "\">" + Escaped(text) + "</text>\n";
        x += 30 + 7.0 * static_cast<double>(text.size());
    }
    svg_ += "</g>\n";
}

// Returns a closed copy and leaves svg_ open, so drawing may go on and Finish be called again.
std::string SvgChart::Finish() { return svg_ + "</svg>\n"; }

}  // namespace sim
