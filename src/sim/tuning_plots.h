#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sim {

// One quantity whose distribution is drawn: over the items of A (and of B
// when given), as an overlaid histogram and a cumulative curve.
struct Distribution {
    std::string label;  // "final score"
    std::vector<double> a, b;
};

// One row of a comparison as the plot's answer panel draws it: B - A in
// percent of A, with its 95 % interval when it has one.
struct EffectRow {
    std::string label;
    std::optional<double> percent;    // none when A is 0
    std::optional<double> low, high;  // none without an interval
    bool significant = false;         // after the run's adjustment
};

// The effects panel first (when there are effects), then two panels a row
// for every distribution. `nameA`/`nameB` label the legend; with no B
// values the legend is left out.
std::string RenderDistributions(const std::string& title, const std::vector<EffectRow>& effects,
                                const std::vector<Distribution>& distributions, const std::string& nameA,
                                const std::string& nameB);

// One figure of a sweep: its value with its 95 % interval at each value of
// the swept key.
struct SweepLine {
    std::string label;
    std::vector<double> value, low, high;
};

// A panel of one line, or of several figures that repeat one quantity.
struct SweepPanel {
    std::string title;
    std::string yLabel;  // "": from the line's label
    std::vector<SweepLine> lines;
};

// A panel per entry: each line through its values with its band.
std::string RenderSweep(const std::string& title, const std::string& key, const std::vector<double>& x,
                        const std::vector<SweepPanel>& panels);

}  // namespace sim
