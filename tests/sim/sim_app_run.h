/*
 * Runs the simulator's command line inside the test process and hands back its exit status and
 * both output streams as text, with small helpers to write and read whole files.
 */
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/sim_app.h"
#include "support/temp_dir.h"

namespace simtest {

struct AppRun {
    int status;
    std::string out;
    std::string err;
};

// blockpuzzle-sim without progress lines.
inline AppRun RunApp(std::vector<std::string> args) {
    args.push_back("--quiet");
    std::ostringstream out, err;
    const int status = sim::RunSimApp(args, out, err);
    return {status, out.str(), err.str()};
}

inline std::string Write(const testsupport::TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = dir.File(name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

inline std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace simtest
