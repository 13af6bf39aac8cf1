#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace sim {

// The blockpuzzle-sim program: reads the arguments, the pattern table and
// the remote configuration, plays the games, prints the summary and draws
// the plot. Returns the exit status: 0 done, 2 bad arguments or a bad file.
int RunSimApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sim
