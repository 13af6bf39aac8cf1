#pragma once
#include <string>
#include <vector>

namespace process {

// Runs a program to its end: `args[0]` is its path, its standard output and
// error go to `outputFile` (or are discarded when it is empty). Returns the
// exit status, or -1 when the program could not be started or did not exit
// normally. Safe to call from several threads at once.
int RunToEnd(const std::vector<std::string>& args, const std::string& outputFile);

// The path of the running program, or "" when it cannot be told.
std::string SelfPath();

}  // namespace process
