/*
 * Copies the records' scores and move counts into two distributions with an empty second side, so
 * RenderDistributions draws single series, without effects or legends.
 */
#include "sim/svg_plot.h"

#include "sim/tuning_plots.h"

namespace sim {

std::string RenderPlot(const std::vector<GameRecord>& records, const std::string& title) {
    Distribution scores{"final score", {}, {}}, moves{"drops per game", {}, {}};
    for (const GameRecord& r : records) {
        scores.a.push_back(static_cast<double>(r.score));
        moves.a.push_back(static_cast<double>(r.moves));
    }
    return RenderDistributions(title, {}, {scores, moves}, "", "");
}

}  // namespace sim
