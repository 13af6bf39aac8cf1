#pragma once
#include <string>
#include <vector>

#include "sim/sim_game.h"

namespace sim {

// An SVG picture of a run: the distribution of final scores and of game
// lengths (drops per game), each as a histogram and a cumulative curve.
std::string RenderPlot(const std::vector<GameRecord>& records, const std::string& title);

}  // namespace sim
