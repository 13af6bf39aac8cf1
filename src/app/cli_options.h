#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/player_prefs.h"

namespace app {

// Everything the command line can say.
struct CliOptions {
    bool headless = false;
    bool autoplay = false;
    bool help = false;
    std::string dataDir;       // empty: the user's data directory
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string script;        // scenario script (headless, or watched in the window)
    std::string record;        // window: write the session as a scenario script
    int scriptStartLine = 1;   // a relaunch continues the script here
    std::string screenshot;    // PNG of the last frame (headless)
    std::string services;      // services file
    std::string remoteConfig;  // path or http(s) address of the remote values
    int width = 540;
    int height = 960;
    bool sizeGiven = false;
    // The stored settings to start from, in memory (a recording's replay).
    std::optional<std::vector<std::pair<std::string, engine::PrefValue>>> startPrefs;
    double maxSeconds = 0;     // headless autoplay: stop after this much game time (0: never)
    std::string reportMemory;  // headless autoplay: memory samples as JSON lines
    std::string logFile;       // the engine log, one line an entry, flushed as written ("-": the terminal)
    bool verbose = false;      // the engine log on the terminal as well
    bool strongPolicy = false; // headless autoplay: the strong tray search instead of the first fit
    double awayEvery = 0;      // headless autoplay: leave the app this often, in game seconds (0: never)
    double awayFor = 60;       // headless autoplay: and come back after this long
};

// Parses argv; on a bad argument returns nothing and sets `error`.
std::optional<CliOptions> ParseCli(int argc, const char* const* argv, std::string& error);
const char* CliUsage();

}  // namespace app
