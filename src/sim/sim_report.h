#pragma once
#include <ostream>

#include "sim/simulator.h"

namespace sim {

// The summary table of a run.
void PrintSummary(std::ostream& out, const SimSummary& summary, const SimOptions& options, double seconds);

}  // namespace sim
