// blockpuzzle-sim: plays many games on the puzzle rules alone to tune the
// pattern table and the remote game parameters.
#include <iostream>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "sim/sim_app.h"

int main(int argc, char** argv) {
    engine::Log::SetEcho(true);
    return sim::RunSimApp(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
