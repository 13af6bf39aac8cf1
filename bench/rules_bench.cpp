// Speed of the puzzle rules: placement scans, line clearing, deals and whole
// simulated games. items_per_second is placement candidates (anchor cells
// tested) for the scans, placements for the drops, games for the games.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "game/rules/board_rules.h"
#include "game/rules/gd.h"
#include "game/rules/line_gaps.h"
#include "game/rules/pattern_table_loader.h"
#include "game/rules/piece_dealer.h"
#include "platform/engine/random.h"
#include "sim/sim_game.h"
#include "sim/sim_policy.h"

namespace {

using game::BoardMask;
using game::BoardRules;

const game::PieceLibrary& Library() {
    static const game::PieceLibrary library = [] {
        auto load = game::PatternTableLoader::LoadFile(std::string(BP_SOURCE_DIR) + "/data/patterns.txt");
        if (!load.table) std::abort();
        return game::PieceLibrary(*load.table, 10, 10);
    }();
    return library;
}

// Every shape in every turn.
std::vector<const game::PlacementMask*> AllMasks() {
    std::vector<const game::PlacementMask*> masks;
    for (int t = 0; t < game::kTypesCount; ++t) {
        for (int turns = 0; turns < 4; ++turns) masks.push_back(&Library().Mask(game::TypesAt(t), turns));
    }
    return masks;
}

BoardMask RandomBoard(uint64_t seed, float density) {
    engine::Rng rng(seed);
    BoardMask board;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) board.Set(r, c, rng.Range(0.0f, 1.0f) < density);
    }
    BoardRules::ClearFullLines(board);
    return board;
}

// Boards of real games: first-fit play, the board after the 20th drop.
const std::vector<BoardMask>& MidGameBoards() {
    static const std::vector<BoardMask> boards = [] {
        std::vector<BoardMask> out;
        for (uint64_t seed = 1; out.size() < 256; ++seed) {
            engine::Rng rng(seed);
            game::RngRandomSource random(rng);
            game::DrawCounter counter;
            BoardMask board;
            sim::Tray tray;
            for (int move = 0; move < 20; ++move) {
                if (!tray[0] && !tray[1] && !tray[2]) {
                    const auto deal = game::PieceDealer::GetNewPattems(Library(), board, {}, counter, random);
                    for (int s = 0; s < 3; ++s) tray[s] = deal.pieces[s];
                }
                const auto m = sim::ChooseFirstFit(board, tray, Library());
                if (!m) break;
                BoardRules::Place(board, Library().Mask(tray[m->slot]->type, tray[m->slot]->turns), m->anchor);
                BoardRules::ClearFullLines(board);
                tray[m->slot].reset();
                if (move == 19) out.push_back(board);
            }
        }
        return out;
    }();
    return boards;
}

// Folds a board into one word so that every drop's result is used. Whole
// 64-bit halves: a load across the two halves of a board just written
// would stall on store forwarding and time that instead of the rules.
inline uint64_t Fold(game::BoardBits bits) {
    return static_cast<uint64_t>(bits) ^ (static_cast<uint64_t>(bits >> 64) * 0x9E3779B97F4A7C15ull);
}

void ScanAll(benchmark::State& state, const BoardMask& board) {
    const auto masks = AllMasks();
    for (auto _ : state) {
        for (const auto* mask : masks) benchmark::DoNotOptimize(BoardRules::InvalidPlacePattem(board, *mask));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(masks.size()) * board.CellCount());
}

void BM_InvalidPlacePattem_Empty(benchmark::State& state) { ScanAll(state, BoardMask()); }
void BM_InvalidPlacePattem_HalfFull(benchmark::State& state) { ScanAll(state, RandomBoard(2, 0.5f)); }
void BM_InvalidPlacePattem_NearlyFull(benchmark::State& state) { ScanAll(state, RandomBoard(3, 0.85f)); }

// The form the board component calls: a piece's cells, its mask built per call.
void BM_InvalidPlacePattem_FromCells(benchmark::State& state) {
    const BoardMask board = RandomBoard(2, 0.5f);
    std::vector<game::PieceCells> pieces;
    for (int t = 0; t < game::kTypesCount; ++t) pieces.push_back(Library().Cells(game::TypesAt(t), t % 4));
    for (auto _ : state) {
        for (const auto& piece : pieces) benchmark::DoNotOptimize(BoardRules::InvalidPlacePattem(board, piece));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pieces.size()) * board.CellCount());
}

// The same scan one anchor cell at a time with InvalidPoint, for comparison.
void BM_InvalidPoint_CellByCellScan(benchmark::State& state) {
    const BoardMask board = RandomBoard(2, 0.5f);
    std::vector<game::PieceCells> pieces;
    for (int t = 0; t < game::kTypesCount; ++t) pieces.push_back(Library().Cells(game::TypesAt(t), t % 4));
    for (auto _ : state) {
        for (const auto& piece : pieces) {
            for (int r = 0; r < 10; ++r) {
                for (int c = 0; c < 10; ++c) benchmark::DoNotOptimize(BoardRules::InvalidPoint(board, piece, r, c));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pieces.size()) * 100);
}

void BM_Candidates_MidGame(benchmark::State& state) {
    const auto& boards = MidGameBoards();
    const auto masks = AllMasks();
    for (auto _ : state) {
        for (const BoardMask& board : boards) {
            for (const auto* mask : masks) benchmark::DoNotOptimize(BoardRules::ValidAnchors(board, *mask));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(boards.size() * masks.size()) * 100);
}

// Every valid placement of every piece on mid-game boards: place, find and
// empty the full lines, score.
void BM_PlaceWithClearing_MidGame(benchmark::State& state) {
    const auto& boards = MidGameBoards();
    const auto masks = AllMasks();
    int64_t placements = 0, points = 0, clearing = 0;
    uint64_t seen = 0;
    for (auto _ : state) {
        for (const BoardMask& board : boards) {
            for (const auto* mask : masks) {
                for (game::BoardBits a = BoardRules::ValidAnchors(board, *mask); a != 0; a &= a - 1) {
                    BoardMask after = board;
                    BoardRules::Place(after, *mask, game::LowestBit(a));
                    const int lines = BoardRules::ClearFullLines(after).Count();
                    points += game::Brava_GD::GetScore(lines) + mask->cellCount;
                    clearing += lines != 0;
                    seen ^= Fold(after.Bits());
                    ++placements;
                }
            }
        }
    }
    benchmark::DoNotOptimize(points);
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(placements);
    // How many of the placements completed a line: the share of drops that
    // take the clearing path.
    state.counters["clearing_share"] = static_cast<double>(clearing) / static_cast<double>(std::max<int64_t>(placements, 1));
}

// The same placements through LineGaps: the line counts of each board taken
// once, the few drops that complete a line found for all anchors of a piece
// at once, and only those run through line clearing. Every placement still
// yields its board and its cleared lines.
void BM_PlaceWithClearing_MidGame_LineGaps(benchmark::State& state) {
    const auto& boards = MidGameBoards();
    const auto masks = AllMasks();
    // Per piece, like its placement mask, counted once.
    std::vector<game::PieceLines> pieceLines;
    for (const auto* mask : masks) pieceLines.push_back(game::PieceLines::Of(*mask));
    int64_t placements = 0, points = 0, clearing = 0;
    uint64_t seen = 0;
    for (auto _ : state) {
        for (const BoardMask& board : boards) {
            const game::LineGaps gaps(board);
            for (size_t m = 0; m < masks.size(); ++m) {
                const game::PlacementMask* mask = masks[m];
                const game::BoardBits anchors = BoardRules::ValidAnchors(board, *mask);
                const game::BoardBits clears = gaps.ClearingAnchors(*mask, pieceLines[m], anchors);
                // Drops that complete nothing: the board plus the piece.
                for (game::BoardBits a = anchors & ~clears; a != 0; a &= a - 1) {
                    BoardMask after = board;
                    BoardRules::Place(after, *mask, game::LowestBit(a));
                    points += mask->cellCount;
                    seen ^= Fold(after.Bits());
                    ++placements;
                }
                // Drops that complete a line: placed, cleared and scored.
                for (game::BoardBits a = clears; a != 0; a &= a - 1) {
                    BoardMask after = board;
                    BoardRules::Place(after, *mask, game::LowestBit(a));
                    const int lines = BoardRules::ClearFullLines(after).Count();
                    points += game::Brava_GD::GetScore(lines) + mask->cellCount;
                    clearing += lines != 0;
                    seen ^= Fold(after.Bits());
                    ++placements;
                }
            }
        }
    }
    benchmark::DoNotOptimize(points);
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(placements);
    state.counters["clearing_share"] = static_cast<double>(clearing) / static_cast<double>(std::max<int64_t>(placements, 1));
}

// A drop that completes a row and a column, through the board's CheckGrid.
void BM_CheckGrid_RowAndColumn(benchmark::State& state) {
    BoardMask start;
    for (int c = 2; c < 10; ++c) start.Set(0, c, true);
    for (int r = 2; r < 10; ++r) start.Set(r, 0, true);
    start.Set(1, 5, true);
    const game::Vec2 corner[] = {{0, 0}, {0, 1}, {1, 0}};
    for (auto _ : state) {
        BoardMask board = start;
        benchmark::DoNotOptimize(BoardRules::CheckGrid(board, corner));
        benchmark::DoNotOptimize(board);
    }
    state.SetItemsProcessed(state.iterations());
}

// A deal where only one-block pieces fit: it repeats until one is drawn.
void BM_Deal_TightBoard(benchmark::State& state) {
    BoardMask board;
    board.SetBits(board.AllCells());
    for (int i = 0; i < 10; ++i) board.Set(i, (i * 3) % 10, false);
    engine::Rng rng(1);
    game::RngRandomSource random(rng);
    int64_t attempts = 0;
    for (auto _ : state) {
        game::DrawCounter counter;
        const auto deal = game::PieceDealer::GetNewPattems(Library(), board, {}, counter, random);
        attempts += deal.attempts;
        benchmark::DoNotOptimize(deal);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["attempts_per_deal"] = static_cast<double>(attempts) / static_cast<double>(state.iterations());
}

void PlayGames(benchmark::State& state, sim::Policy policy) {
    sim::SimOptions options;
    options.policy = policy;
    int64_t index = 0, moves = 0;
    for (auto _ : state) {
        const sim::GameRecord record = sim::PlayGame(Library(), options, index++);
        moves += record.moves;
        benchmark::DoNotOptimize(record);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves_per_game"] = static_cast<double>(moves) / static_cast<double>(state.iterations());
}

void BM_SimGame_FirstFit(benchmark::State& state) { PlayGames(state, sim::Policy::FirstFit); }
void BM_SimGame_Strong(benchmark::State& state) { PlayGames(state, sim::Policy::Strong); }

}  // namespace

BENCHMARK(BM_InvalidPlacePattem_Empty);
BENCHMARK(BM_InvalidPlacePattem_HalfFull);
BENCHMARK(BM_InvalidPlacePattem_NearlyFull);
BENCHMARK(BM_InvalidPlacePattem_FromCells);
BENCHMARK(BM_InvalidPoint_CellByCellScan);
BENCHMARK(BM_Candidates_MidGame);
BENCHMARK(BM_PlaceWithClearing_MidGame);
BENCHMARK(BM_PlaceWithClearing_MidGame_LineGaps);
BENCHMARK(BM_CheckGrid_RowAndColumn);
BENCHMARK(BM_Deal_TightBoard);
BENCHMARK(BM_SimGame_FirstFit);
BENCHMARK(BM_SimGame_Strong)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
