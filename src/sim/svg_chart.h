#pragma once
#include <string>
#include <utility>
#include <vector>

namespace sim {

// A self-contained SVG picture of one or more panels, each with its axes
// (ticks at round numbers, labels, a title), drawn into from data units.
class SvgChart {
public:
    SvgChart(double width, double height, const std::string& title);

    struct Range {
        double low = 0, high = 1;
    };
    // Starts a panel with its top left corner at (left, top) in pixels;
    // later drawing uses its data units. The ranges widen to round ticks.
    // `yTicks` false: no ticks on the y axis (rows named by Label instead).
    void Panel(double left, double top, double width, double height, Range x, Range y, const std::string& title,
               const std::string& xLabel, const std::string& yLabel, bool yTicks = true);

    // Bars over [x0, x1) from 0 to y, in `colour` with `opacity`.
    void Bar(double x0, double x1, double y, const std::string& colour, double opacity);
    // A line through the points; `dashed` for a second series.
    void Line(const std::vector<std::pair<double, double>>& points, const std::string& colour, bool dashed = false);
    // A filled band between low and high at each x.
    void Band(const std::vector<double>& x, const std::vector<double>& low, const std::vector<double>& high,
              const std::string& colour, double opacity);
    // Dots at the points.
    void Dots(const std::vector<std::pair<double, double>>& points, const std::string& colour);
    // Text at a data point, moved `dx` pixels sideways; `anchor` is "start",
    // "middle" or "end".
    void Label(double x, double y, const std::string& text, double dx, const char* anchor);
    // Text ending just left of the panel, at data height y: a row's name.
    void RowLabel(double y, const std::string& text);
    // The panel's x range as widened to its ticks.
    Range XRange() const { return x_; }
    // A legend above the panel's top right corner: (colour, text) per entry.
    void Legend(const std::vector<std::pair<std::string, std::string>>& entries);

    std::string Finish();

    // Round tick values from at or below `low` to at or above `high`, about
    // `wanted` steps apart.
    static std::vector<double> Ticks(double low, double high, int wanted);
    static std::string Escaped(const std::string& text);

private:
    double X(double v) const;
    double Y(double v) const;

    std::string svg_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    Range x_, y_;
};

}  // namespace sim
