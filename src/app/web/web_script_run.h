#pragma once
#include <cstdint>
#include <string>

namespace app {

// A scenario script run in the page as the desktop runs it headless: fixed
// 1/60 s frames, the same runner, a fresh in-memory store. Dump lines go to
// stdout (the caller points it at the page); a `restart` starts a new game
// session in the same module with the settings the last one left. Returns
// the desktop's exit status (0 fine, 1 an expectation failed, 2 a bad script).
int RunWebScript(const std::string& text, uint64_t seed, bool seedGiven, int width, int height);
// The same with the desktop's options for the run ("--services FILE
// --remote-config FILE", files the WASI host provides); a bad option line is
// status 2 with its reason on stderr.
int RunWebScript(const std::string& text, const std::string& args, uint64_t seed, bool seedGiven, int width,
                 int height);

}  // namespace app
