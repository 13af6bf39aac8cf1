#include "platform/headless/desktop/process_handover.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace headless {

std::string ProcessHandover::ReplaceWithNewLaunch(const std::vector<std::string>& args) {
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The new image starts with empty buffers: what this run printed must be out first.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    execv("/proc/self/exe", argv.data());
    return std::strerror(errno);
}

}  // namespace headless
