#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class Policy {
    FirstFit,  // the autoplay's choice: first slot whose piece fits, first cell in row-major order
    Strong,    // weighs every placement of every tray piece and keeps the board open
};

struct SimOptions {
    int64_t games = 1000;
    uint64_t seed = 1;
    int threads = 0;  // 0: one per hardware thread
    Policy policy = Policy::FirstFit;
    std::string remoteConfig;  // a JSON object of key -> text; empty: the initial values
    std::string patterns;      // the pattern table file
    std::string plot;          // an SVG file to draw; empty: none
    int best = 0;              // the stored best score each game starts with
    int64_t maxMoves = 100000; // a game is stopped (and counted as capped) after this many drops
    bool quiet = false;        // no progress on stderr
    std::string compare;       // config B: a remote configuration file played against A on the same seeds
    std::string sweep;         // KEY=V1,V2,... or KEY=FROM:TO:STEP
    std::string json;          // every figure as JSON; empty: none
    std::string csv;           // every figure as CSV; empty: none
    std::string gamesCsv;      // one row per game (or player) and configuration; empty: none
    std::string baseline;      // sweep: the value the others are compared with; empty: the first
    std::string power;         // [METRIC=]D: items needed to find a difference D in a mean; empty: none
    bool listKeys = false;     // print the remote keys and stop
    int resamples = 1000;      // bootstrap draws (seeded from the run's seed)
    bool economy = false;      // whole sessions of the real game instead of the rules alone
    int players = 20;          // economy: sessions
    double minutes = 30;       // economy: game minutes per session
    double awayEvery = 0;      // economy: a player leaves the app for a minute this often, in game minutes (0: never)
    std::string game;          // economy: the game program; empty: blockpuzzle beside this program
    std::string services;      // economy: the game's services file
    bool help = false;
};

struct ParsedOptions {
    std::optional<SimOptions> options;
    std::string error;  // why the arguments were refused
};

// Reads the command line (without the program name).
ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();
const char* PolicyName(Policy policy);

}  // namespace sim
