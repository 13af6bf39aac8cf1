#include "sim/sim_game.h"

#include <array>
#include <span>

#include "game/rules/board_rules.h"
#include "game/rules/piece_dealer.h"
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

uint64_t GameSeed(uint64_t seed, int64_t index) { return Mix(Mix(seed) ^ static_cast<uint64_t>(index)); }

GameRecord PlayGame(const game::PieceLibrary& library, const SimOptions& options, int64_t index) {
    engine::Rng rng(GameSeed(options.seed, index));
    game::RngRandomSource random(rng);
    game::BoardMask board(library.NumberRow(), library.NumberCol());
    game::DrawCounter counter;  // reset by every new game
    const auto exception = game::ExceptionContext::FromRemote(static_cast<int>(index + 2), static_cast<int>(index + 1));

    GameRecord record;
    Tray tray;
    auto deal = [&] {
        game::DealRequest request;
        request.score = static_cast<int>(record.score);
        request.isOverBest = record.score > options.best;
        request.exception = exception;
        const game::DealResult result = game::PieceDealer::GetNewPattems(library, board, request, counter, random);
        for (int s = 0; s < 3; ++s) tray[s] = result.pieces[s];
        ++record.deals;
        record.dealsRetried += result.attempts > 1;
        record.retries += result.attempts - 1;
        record.fallbackDeals += result.usedFallback;
        record.exceptionDraws += result.exceptionDraws;
    };

    deal();
    while (const std::optional<Move> move = Choose(options.policy, board, tray, library)) {
        // The drop as the board makes it: the anchor rule, then CheckGrid.
        const game::TrayPiece piece = *tray[move->slot];
        const game::PieceCells& cells = library.Cells(piece.type, piece.turns);
        const game::Vec2 target{move->anchor / board.NumberCol(), move->anchor % board.NumberCol()};
        std::array<game::Vec2, game::PieceCells::kMaxCells> placed;
        for (int i = 0; i < cells.Size(); ++i) {
            placed[i] = {target.R + cells[i].R - cells.Anchor().R, target.C + cells[i].C - cells.Anchor().C};
        }
        const game::DropResult drop =
            game::BoardRules::CheckGrid(board, std::span(placed.data(), static_cast<size_t>(cells.Size())));
        record.score += drop.points;
        ++record.moves;
        if (drop.numberLine > 0) {
            ++record.clears;
            record.lines += drop.numberLine;
            record.specialClears += drop.special;
        }
        tray[move->slot].reset();
        if (!tray[0] && !tray[1] && !tray[2]) deal();
        if (record.moves >= options.maxMoves) {
            record.capped = true;
            break;
        }
    }
    return record;
}

}  // namespace sim
