#pragma once
#include <string>
#include <vector>

namespace headless {

// A restart as a new launch: this process becomes a fresh run of the same
// program, so nothing of the old run stays behind (no parent left waiting).
class ProcessHandover {
public:
    // Replaces this process with the program's own file run with `args`
    // (args[0] included), after flushing what is buffered for standard
    // output. Returns only when that could not be done, with the reason.
    static std::string ReplaceWithNewLaunch(const std::vector<std::string>& args);
};

}  // namespace headless
