#pragma once
#include <string>
#include <vector>

namespace sim {

// One quantity whose distribution is drawn: over the items of A (and of B
// when given), as an overlaid histogram and a cumulative curve.
struct Distribution {
    std::string label;  // "final score"
    std::vector<double> a, b;
};

// Two panels a row for every distribution. `nameA`/`nameB` label the
// legend; with no B values the legend is left out.
std::string RenderDistributions(const std::string& title, const std::vector<Distribution>& distributions,
                                const std::string& nameA, const std::string& nameB);

// One figure of a sweep: its value with its 95 % interval at each value of
// the swept key.
struct SweepLine {
    std::string label;
    std::vector<double> value, low, high;
};

// A panel per figure: the line through the values with its band.
std::string RenderSweep(const std::string& title, const std::string& key, const std::vector<double>& x,
                        const std::vector<SweepLine>& lines);

}  // namespace sim
