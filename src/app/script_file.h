#pragma once
#include <vector>

#include "app/cli_options.h"
#include "app/scenario_script.h"

namespace app {

// Reads `options.script`, takes what its header says into `options` (where
// the command line left it unsaid) and parses every command. On a bad file
// prints "FILE:LINE: reason" on stderr and returns false (exit status 2).
// The launch after a restart (`options.scriptStartLine` past 1) takes the
// lines as the first launch checked them.
bool LoadScriptFile(CliOptions& options, ScenarioScript& script);
// The same for a script's text already read (`options.script` names it).
bool ParseScriptText(std::string text, CliOptions& options, ScenarioScript& script);

}  // namespace app
