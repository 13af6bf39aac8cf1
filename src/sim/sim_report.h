#pragma once
#include <ostream>

#include "sim/simulator.h"

namespace sim {

// The summary table of a run.
void PrintSummary(std::ostream& out, const SimSummary& summary, const SimOptions& options, double seconds);

// The strong policy's run beside first-fit on the same games (seeds):
// mean and median score and game length, and how many times longer the
// strong games last.
void PrintBesideFirstFit(std::ostream& out, const SimSummary& strong, const SimSummary& firstFit);

}  // namespace sim
