// Speed of the puzzle rules, each figure counted plainly as a counter of
// its own:
//   positions_per_second       one legality test of one piece at one anchor cell
//   passes_per_second          all anchor cells of one piece on one board
//   drops_per_second           place and clear, every drop checked for full lines
//   linegaps_drops_per_second  the same drops, line clearing skipped for the
//                              drops that LineGaps shows complete nothing
//   games_per_second           whole games (first-fit; uniform deal or the game's dealer)
//   strong_turns_per_second    the strong policy planning one dealt tray and
//                              making its drops
// The boards are mid-game boards of real play, about 40 % full.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/rules/anchor_table.h"
#include "game/rules/board_rules.h"
#include "game/rules/gd.h"
#include "game/rules/line_gaps.h"
#include "game/rules/pattern_table_loader.h"
#include "game/rules/piece_dealer.h"
#include "game/rules/rules_config.h"
#include "game/rules/strong_policy.h"
#include "platform/engine/random.h"
#include "sim/sim_game.h"
#include "sim/sim_policy.h"

namespace {

using game::BoardBits;
using game::BoardMask;
using game::BoardRules;

// The rules' tuning the benchmarks play by: the initial values.
const game::RulesConfig kRules;

const game::PieceLibrary& Library() {
    static const game::PieceLibrary library = [] {
        auto load = game::PatternTableLoader::LoadFile(std::string(BP_SOURCE_DIR) + "/data/patterns.txt");
        if (!load.table) std::abort();
        return game::PieceLibrary(*load.table, 10, 10);
    }();
    return library;
}

// Every shape in every turn it can record (never-turned shapes once).
struct Piece {
    const game::PlacementMask* mask;
    const game::AnchorTable* anchors;
    game::TrayPiece tray;
};
const std::vector<Piece>& AllPieces() {
    static const std::vector<Piece> pieces = [] {
        std::vector<Piece> out;
        for (int t = 0; t < game::kTypesCount; ++t) {
            const game::Types type = game::TypesAt(t);
            for (int turns = 0; turns < 4; ++turns) {
                if (game::RecordedTurns(type, turns) != turns) continue;
                out.push_back({&Library().Mask(type, turns), &Library().Anchors(type, turns), {type, turns}});
            }
        }
        return out;
    }();
    return pieces;
}

constexpr int kBoards = 256;
constexpr int kMidGameBlocks = 40;  // of 100 cells

// Boards of real games: first-fit play with the game's dealer, the first
// board of each game (seeds 1, 2, ...) that holds at least 40 blocks after
// its drop was cleared.
const std::vector<BoardMask>& MidGameBoards() {
    static const std::vector<BoardMask> boards = [] {
        std::vector<BoardMask> out;
        for (uint64_t seed = 1; out.size() < kBoards; ++seed) {
            engine::Rng rng(seed);
            game::RngRandomSource random(rng);
            game::DrawCounter counter;
            BoardMask board;
            sim::Tray tray;
            while (true) {
                if (!tray[0] && !tray[1] && !tray[2]) {
                    const auto deal = game::PieceDealer::GetNewPattems(Library(), board, {}, counter, random);
                    for (int s = 0; s < 3; ++s) tray[s] = deal.pieces[s];
                }
                const auto m = sim::ChooseFirstFit(board, tray, Library());
                if (!m) break;
                BoardRules::Place(board, Library().Mask(tray[m->slot]->type, tray[m->slot]->turns), m->anchor);
                BoardRules::ClearFullLines(board);
                tray[m->slot].reset();
                if (board.Count() >= kMidGameBlocks) {
                    out.push_back(board);
                    break;
                }
            }
        }
        return out;
    }();
    return boards;
}

void ReportBoards(benchmark::State& state) {
    int blocks = 0;
    for (const BoardMask& b : MidGameBoards()) blocks += b.Count();
    state.counters["board_fill"] = static_cast<double>(blocks) / (100.0 * kBoards);
}

// Every result XORed into two words, so that each one is used at the cost
// of two XORs and the figure is the work, not the fold. Whole 64-bit
// halves: a load across the two halves of a board just written would stall
// on store forwarding and time that instead of the rules. Two plain locals
// (not one struct), which the compiler keeps in registers.
inline void Fold(BoardBits bits, uint64_t& lo, uint64_t& hi) {
    lo ^= static_cast<uint64_t>(bits);
    hi ^= static_cast<uint64_t>(bits >> 64);
}

void Rate(benchmark::State& state, const char* name, int64_t count) {
    state.counters[name] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate);
}

// Every piece at every anchor cell of every board, one test each.
void BM_Positions(benchmark::State& state) {
    const auto& boards = MidGameBoards();
    const auto& pieces = AllPieces();
    int64_t tests = 0, invalid = 0;
    for (auto _ : state) {
        for (const BoardMask& board : boards) {
            const game::BlockedCells blocked = game::BlockedCells::Of(board);
            for (const Piece& p : pieces) {
                for (int anchor = 0; anchor < 100; ++anchor) invalid += p.anchors->Invalid(blocked, anchor);
            }
            tests += static_cast<int64_t>(pieces.size()) * 100;
        }
    }
    benchmark::DoNotOptimize(invalid);
    Rate(state, "positions_per_second", tests);
    state.counters["valid_share"] = 1.0 - static_cast<double>(invalid) / static_cast<double>(std::max<int64_t>(tests, 1));
    ReportBoards(state);
}

// The same tests through the board component's form: the piece's cells,
// checked one by one at a (row, col).
void BM_Positions_CellList(benchmark::State& state) {
    const auto& boards = MidGameBoards();
    std::vector<game::PieceCells> pieces;
    for (const Piece& p : AllPieces()) pieces.push_back(Library().Cells(p.tray.type, p.tray.turns));
    int64_t tests = 0, invalid = 0;
    for (auto _ : state) {
        for (const BoardMask& board : boards) {
            for (const auto& piece : pieces) {
                for (int r = 0; r < 10; ++r) {
                    for (int c = 0; c < 10; ++c) invalid += BoardRules::InvalidPoint(board, piece, r, c);
                }
            }
            tests += static_cast<int64_t>(pieces.size()) * 100;
        }
    }
    benchmark::DoNotOptimize(invalid);
    Rate(state, "positions_per_second", tests);
}

// All anchor cells of every piece on every board, one pass each.
void BM_Passes(benchmark::State& state) {
    const auto& boards = MidGameBoards();
    const auto& pieces = AllPieces();
    int64_t passes = 0;
    uint64_t seenLo = 0, seenHi = 0;
    for (auto _ : state) {
        for (const BoardMask& board : boards) {
            const game::FreeRuns runs = game::FreeRuns::Of(board.EmptyCells(), board.NumberRow(), board.NumberCol());
            for (const Piece& p : pieces) {
                Fold(p.mask->Anchors(runs), seenLo, seenHi);
            }
            passes += static_cast<int64_t>(pieces.size());
        }
    }
    benchmark::DoNotOptimize(seenLo);
    benchmark::DoNotOptimize(seenHi);
    Rate(state, "passes_per_second", passes);
    ReportBoards(state);
}

// Every valid drop of every piece on every board: place, find and empty
// the full lines, score.
void BM_Drops(benchmark::State& state) {
    const auto& boards = MidGameBoards();
    const auto& pieces = AllPieces();
    if (!game::line_bits::IsGameSize(Library().NumberRow(), Library().NumberCol())) {
        state.SkipWithError("the drops are timed on the game's board size");
        return;
    }
    int64_t drops = 0, points = 0, clearing = 0;
    uint64_t seenLo = 0, seenHi = 0;
    for (auto _ : state) {
        for (const BoardMask& board : boards) {
            const game::FreeRuns runs = game::FreeRuns::Of(board.EmptyCells(), board.NumberRow(), board.NumberCol());
            for (const Piece& p : pieces) {
                // The count and the blocks' points of a piece's drops once
                // per piece; each drop's own work in the loop.
                const BoardBits anchors = p.mask->Anchors(runs);
                const int count = game::PopCount(anchors);
                drops += count;
                points += static_cast<int64_t>(count) * p.mask->cellCount;
                // The boards are the game's size: the drop on plain bits.
                game::ForEachBit(anchors, [&](int anchor) {
                    BoardBits after = board.Bits() | p.anchors->Covered(anchor);
                    const int lines = BoardRules::ClearGameLines(after).Count();
                    points += game::Brava_GD::GetScore(lines, kRules);
                    clearing += lines != 0;
                    Fold(after, seenLo, seenHi);
                });
            }
        }
    }
    benchmark::DoNotOptimize(points);
    benchmark::DoNotOptimize(seenLo);
    benchmark::DoNotOptimize(seenHi);
    Rate(state, "drops_per_second", drops);
    // The share of drops that complete a line.
    state.counters["clearing_share"] = static_cast<double>(clearing) / static_cast<double>(std::max<int64_t>(drops, 1));
    ReportBoards(state);
}

// The same drops through LineGaps: each board's line gaps counted once, the
// few drops that complete a line found for all anchors of a piece at once;
// only those go through line detection and clearing, every other drop is
// the board plus the piece. Every drop still yields its board and points.
void BM_Drops_LineGaps(benchmark::State& state) {
    const auto& boards = MidGameBoards();
    const auto& pieces = AllPieces();
    std::vector<game::PieceLines> pieceLines;
    for (const Piece& p : pieces) pieceLines.push_back(game::PieceLines::Of(*p.mask));
    int64_t drops = 0, points = 0;
    uint64_t seenLo = 0, seenHi = 0;
    for (auto _ : state) {
        for (const BoardMask& board : boards) {
            const game::LineGaps gaps(board);
            const game::FreeRuns runs = game::FreeRuns::Of(board.EmptyCells(), board.NumberRow(), board.NumberCol());
            for (size_t i = 0; i < pieces.size(); ++i) {
                const game::PlacementMask& mask = *pieces[i].mask;
                const BoardBits anchors = mask.Anchors(runs);
                const BoardBits clears = gaps.ClearingAnchors(mask, pieceLines[i], anchors);
                for (BoardBits a = anchors; a != 0; a &= a - 1) {
                    BoardMask after = board;
                    const int lines = game::LineGaps::Drop(after, mask, game::LowestBit(a), clears).Count();
                    points += game::Brava_GD::GetScore(lines, kRules) + mask.cellCount;
                    Fold(after.Bits(), seenLo, seenHi);
                    ++drops;
                }
            }
        }
    }
    benchmark::DoNotOptimize(points);
    benchmark::DoNotOptimize(seenLo);
    benchmark::DoNotOptimize(seenHi);
    Rate(state, "linegaps_drops_per_second", drops);
    ReportBoards(state);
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
        benchmark::DoNotOptimize(BoardRules::CheckGrid(board, corner, kRules));
        benchmark::DoNotOptimize(board);
    }
    Rate(state, "drops_per_second", state.iterations());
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
    Rate(state, "deals_per_second", state.iterations());
    state.counters["attempts_per_deal"] = static_cast<double>(attempts) / static_cast<double>(state.iterations());
}

// A small generator for the uniform deal (splitmix64).
struct SplitMix {
    uint64_t x;
    uint64_t Next() {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in 0 .. n - 1 (the high half of a 64 x 64 product).
    int Below(int n) { return static_cast<int>((static_cast<unsigned __int128>(Next()) * static_cast<unsigned>(n)) >> 64); }
};

// First-fit with a uniform deal: every slot gets one of the pieces above,
// each equally likely, with no retry; the game ends when no piece of the
// tray fits. Returns the drops; `score` gains the game's points.
int64_t FirstFitUniformGame(SplitMix& rng, int64_t& score) {
    const auto& pieces = AllPieces();
    const int kinds = static_cast<int>(pieces.size());
    // The game's board size, held as plain bits so that it stays in registers.
    const BoardBits allCells = game::LowBits(BoardMask::kGameRows * BoardMask::kGameCols);
    BoardBits board = 0;
    const game::PlacementMask* tray[3];
    int left = 0;
    int64_t drops = 0;
    while (true) {
        if (left == 0) {
            for (auto& slot : tray) slot = pieces[rng.Below(kinds)].mask;
            left = 3;
        }
        const BoardBits freeCells = ~board & allCells;
        int slot = 0;
        BoardBits origins = 0;
        for (; slot < left; ++slot) {
            origins = tray[slot]->Origins(freeCells);
            if (origins != 0) break;
        }
        if (origins == 0) return drops;
        // The first anchor in row-major order is the lowest origin's.
        board |= tray[slot]->shape << game::LowestBit(origins);
        score += game::Brava_GD::GetScore(BoardRules::ClearGameLines(board).Count(), kRules) + tray[slot]->cellCount;
        // The remaining pieces keep their slot order.
        // Selects, not a loop whose length changes from drop to drop.
        tray[0] = slot == 0 ? tray[1] : tray[0];
        tray[1] = slot <= 1 ? tray[2] : tray[1];
        --left;
        ++drops;
    }
}

void BM_Games_FirstFit_UniformDeal(benchmark::State& state) {
    SplitMix rng{1};
    int64_t drops = 0, score = 0;
    for (auto _ : state) drops += FirstFitUniformGame(rng, score);
    benchmark::DoNotOptimize(score);
    Rate(state, "games_per_second", state.iterations());
    state.counters["drops_per_game"] = static_cast<double>(drops) / static_cast<double>(state.iterations());
}

// Whole games as the simulator plays them: the game's dealer (score bands,
// retries until a piece fits), drops scored through CheckGrid.
void PlayGames(benchmark::State& state, sim::Policy policy) {
    sim::SimOptions options;
    options.policy = policy;
    int64_t index = 0, moves = 0;
    for (auto _ : state) {
        const sim::GameRecord record = sim::PlayGame(Library(), kRules, options, index++);
        moves += record.moves;
        benchmark::DoNotOptimize(record);
    }
    Rate(state, "games_per_second", state.iterations());
    state.counters["drops_per_game"] = static_cast<double>(moves) / static_cast<double>(state.iterations());
}

void BM_Games_FirstFit_GameDealer(benchmark::State& state) { PlayGames(state, sim::Policy::FirstFit); }

// One full turn of the strong policy: a tray dealt by the game's dealer on
// a mid-game board, one search planning the whole tray, then its drops.
void BM_StrongTurns(benchmark::State& state) {
    const auto& boards = MidGameBoards();
    engine::Rng rng(7);
    game::RngRandomSource random(rng);
    game::StrongPolicy policy(Library().NumberRow(), Library().NumberCol());
    int64_t turns = 0, drops = 0;
    game::SearchCounts work;
    size_t next = 0;
    for (auto _ : state) {
        BoardMask board = boards[next++ % boards.size()];
        game::DrawCounter counter;
        const auto deal = game::PieceDealer::GetNewPattems(Library(), board, {}, counter, random);
        std::array<const game::PlacementMask*, 3> tray{};
        for (int s = 0; s < 3; ++s) tray[s] = &Library().Mask(deal.pieces[s].type, deal.pieces[s].turns);
        game::SearchCounts counts;
        const game::PolicyPlan plan = policy.Plan(board, tray, {}, &counts);
        work.leaves += counts.leaves;
        work.nodes += counts.nodes;
        work.transpositions += counts.transpositions;
        work.boundCuts += counts.boundCuts;
        for (int step = 0; step < plan.count; ++step) {
            const game::PolicyMove move = plan.moves[step];
            BoardRules::Place(board, *tray[move.slot], move.anchor);
            BoardRules::ClearFullLines(board);
            tray[move.slot] = nullptr;
            ++drops;
        }
        benchmark::DoNotOptimize(board);
        ++turns;
    }
    Rate(state, "strong_turns_per_second", turns);
    const double perTurn = 1.0 / static_cast<double>(std::max<int64_t>(turns, 1));
    state.counters["drops_per_turn"] = static_cast<double>(drops) * perTurn;
    // The search's work: boards evaluated, boards listed, skipped and cut.
    state.counters["leaves_per_turn"] = static_cast<double>(work.leaves) * perTurn;
    state.counters["nodes_per_turn"] = static_cast<double>(work.nodes) * perTurn;
    state.counters["transpositions_per_turn"] = static_cast<double>(work.transpositions) * perTurn;
    state.counters["cuts_per_turn"] = static_cast<double>(work.boundCuts) * perTurn;
}

void BM_Games_Strong_GameDealer(benchmark::State& state) { PlayGames(state, sim::Policy::Strong); }

}  // namespace

BENCHMARK(BM_Positions);
BENCHMARK(BM_Positions_CellList);
BENCHMARK(BM_Passes);
BENCHMARK(BM_Drops);
BENCHMARK(BM_Drops_LineGaps);
BENCHMARK(BM_CheckGrid_RowAndColumn);
BENCHMARK(BM_Deal_TightBoard);
BENCHMARK(BM_Games_FirstFit_UniformDeal);
BENCHMARK(BM_Games_FirstFit_GameDealer);
BENCHMARK(BM_StrongTurns);
BENCHMARK(BM_Games_Strong_GameDealer)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
