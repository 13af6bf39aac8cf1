#pragma once
#include <string>

#include "app/cli_options.h"

namespace app {
// The desktop window: returns the exit status (2 when no display).
int RunWindowed(const CliOptions& options);
// Plays `options.script` visibly in the window at real speed.
int RunWindowedScript(CliOptions options);
// Renders the current frame off-screen and writes a PNG; false on failure.
bool WriteScreenshot(const std::string& path);
}  // namespace app
