#pragma once
#include <vector>

#include "app/cli_options.h"
#include "app/scenario_script.h"

namespace app {

// Reads `options.script`, takes what its header says into `options` (where
// the command line left it unsaid) and parses every command. On a bad file
// prints "FILE:LINE: reason" on stderr and returns false (exit status 2).
bool LoadScriptFile(CliOptions& options, std::vector<ScenarioCommand>& commands);
// The same for a script's text already read (`options.script` names it).
bool ParseScriptText(const std::string& text, CliOptions& options, std::vector<ScenarioCommand>& commands);

}  // namespace app
