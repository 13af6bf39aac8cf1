/*
 * Plays one game up to its last possible move or the move cap and returns its tally. Each game has
 * a random stream of its own, made from the run's seed and the game's index, so its draws do not
 * depend on the order in which games are played. The first deal is asked for; later ones arrive
 * with a drop's outcome.
 */
#include "sim/sim_game.h"

#include "game/rules/game_model.h"
#include "platform/engine/random.h"
#include "sim/sim_policy.h"

namespace sim {
namespace {

uint64_t Mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// Mix maps distinct inputs to distinct outputs, so under one seed no two indexes share a game
// seed.
uint64_t GameSeed(uint64_t seed, int64_t index) { return Mix(Mix(seed) ^ static_cast<uint64_t>(index)); }

GameRecord PlayGame(const game::PieceLibrary& library, const game::RulesConfig& rules, const SimOptions& options,
                    int64_t index) {
    engine::Rng rng(GameSeed(options.seed, index));
    game::RngRandomSource random(rng);
    game::GameModel model(library);
    model.SetRandom(&random);
    model.SetRules(rules);
    model.SetOverBestRule(game::GameModel::OverBestRule::ScorePassesBest);
    model.SetBest(options.best);
    model.StartGame();
    model.SetGameCounters(static_cast<int>(index + 2), static_cast<int>(index + 1));

    GameRecord record;
    auto countDeal = [&record](const game::DealResult& deal) {
        ++record.deals;
        record.dealsRetried += deal.attempts > 1;
        // A deal that took 3 attempts adds 1 to dealsRetried and 2 to retries.
        record.retries += deal.attempts - 1;
        record.fallbackDeals += deal.usedFallback;
        record.exceptionDraws += deal.exceptionDraws;
    };

    countDeal(model.Deal());
    game::DropOutcome drop;
    const int cols = model.Board().NumberCol();
    auto next = [&]() -> std::optional<game::GameModel::Move> {
        if (options.policy == Policy::FirstFit) return model.FirstFit();
        const std::optional<Move> move = Choose(options.policy, model);
        if (!move) return std::nullopt;
        // Splits a flat cell number into row and column: with 8 columns, anchor 19 is row 2,
        // column 3.
        return game::GameModel::Move{move->slot, {move->anchor / cols, move->anchor % cols}};
    };
    while (const std::optional<game::GameModel::Move> move = next()) {
        model.Drop(move->slot, move->anchor, drop);
        record.score = model.Score();  // the game's own sum, saturated as in the game
        ++record.moves;
        if (drop.lineCount > 0) {
            ++record.clears;
            record.lines += drop.lineCount;
            record.specialClears += drop.special;
        }
        if (drop.dealt) countDeal(drop.deal);
        // A game that ends exactly on the cap also counts as capped, since no further move is
        // sought.
        if (record.moves >= options.maxMoves) {
            record.capped = true;
            break;
        }
    }
    return record;
}

}  // namespace sim
