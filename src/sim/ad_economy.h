#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim/economy_session.h"

namespace sim {

// Whole sessions of the real game, one per player: the headless game with
// autoplay, its own ads manager and the simulated ad network, no rendering
// of frames to files. Player p plays with the seed GameSeed(seed, p), so A
// and B see the same player p.
struct EconomySettings {
    std::string game;      // the game program
    std::string services;  // its services file, or ""
    std::map<std::string, std::string> remote;  // remote values handed to every session
    uint64_t seed = 1;
    int players = 10;
    double minutes = 60;
    double awayEvery = 0;  // minutes between the player's minute-long breaks away from the app (0: none)
    int parallel = 1;      // sessions at once; the results do not depend on it
    std::string workDir;   // where the sessions' data folders go (made and removed here)
};

struct EconomyRun {
    std::vector<SessionRecord> players;  // in player order
    std::string error;                   // a session that failed, or ""
};

// `progress` (optional) hears the sessions finished so far, from worker threads.
EconomyRun RunEconomy(const EconomySettings& settings, const std::function<void(int done)>& progress = {});

// The arguments of player p's session (the game program first).
std::vector<std::string> SessionArguments(const EconomySettings& settings, int player, const std::string& dataDir,
                                          const std::string& remoteFile);

}  // namespace sim
