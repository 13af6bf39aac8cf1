#pragma once
#include <cstdint>

#include "game/rules/piece_library.h"
#include "game/rules/rules_config.h"
#include "sim/sim_options.h"

namespace sim {

// What one simulated game did.
struct GameRecord {
    int64_t score = 0;
    int64_t moves = 0;          // drops
    int64_t clears = 0;         // drops that cleared at least one line
    int64_t lines = 0;          // lines cleared in all
    int64_t specialClears = 0;  // drops of at least `number_line_special` lines
    int64_t deals = 0;
    int64_t dealsRetried = 0;   // deals that drew more than once
    int64_t retries = 0;        // extra attempts over all deals
    int64_t fallbackDeals = 0;  // deals that reached the retry bound
    int64_t exceptionDraws = 0;
    bool capped = false;        // stopped at the move limit, not lost
};

// Seed of game `index` of a run seeded `seed`: every game has its own
// generator, so results never depend on which thread played it.
uint64_t GameSeed(uint64_t seed, int64_t index);

// Plays game `index` of a run on the rules alone, as the game does: deal,
// drop, clear and score, deal again when the tray is empty, until no piece
// fits, by the tuning `rules`. The run is one session of the app after the
// tutorial: game index i is the (i + 1)-th game of the run and the
// (i + 2)-th ever started.
GameRecord PlayGame(const game::PieceLibrary& library, const game::RulesConfig& rules, const SimOptions& options,
                    int64_t index);

}  // namespace sim
