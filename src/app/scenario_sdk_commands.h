#pragma once
#include <string>
#include <vector>

#include "app/scenario_script.h"

namespace app {

// The script commands that reach the SDK the way a game's own screens would:
//   rewarded PLACEMENT    ask for a rewarded video (its reward is recorded)
//   ad close | ad click   tap the full-screen ad's close button, or the ad
//   login [cancel]        log in (the player backs out with `cancel`)
//   logout
//   dev NAME [ARG]        a developer-panel operation (DevOperationNames)
enum class SdkParse { NotSdk, Parsed, Bad };
// Fills `c` from the words of one line. Bad leaves the reason in `c.value`.
SdkParse ParseSdkCommand(const std::vector<std::string>& words, ScenarioCommand& c);

// One developer-panel operation: its name and the arguments it takes
// (empty: none; else one of the two words).
struct DevOperation {
    const char* name;
    const char* on;   // nullptr when it takes no argument
    const char* off;
};
const std::vector<DevOperation>& DevOperations();
// "noads, native, ..." for messages.
std::string DevOperationNames();

}  // namespace app
