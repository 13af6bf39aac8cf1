// The fast placement paths and the strong policy's pruned search, each
// against the plain rule it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

#include "game/rules/anchor_table.h"
#include "game/rules/board_rules.h"
#include "game/rules/gd.h"
#include "game/rules/line_gaps.h"
#include "game/rules/piece_library.h"
#include "game/rules/strong_policy.h"
#include "platform/engine/random.h"
#include "rules_test_support.h"

using game::BoardBits;
using game::BoardMask;
using game::BoardRules;
using game::PieceCells;
using game::PlacementMask;

namespace {

// The anchor rule cell by cell: every cell of the piece on the board and empty.
bool InvalidCellByCell(const BoardMask& board, const PieceCells& piece, int row, int col) {
    for (const game::Vec2& u : piece) {
        const int r = row + u.R - piece.Anchor().R;
        const int c = col + u.C - piece.Anchor().C;
        if (r < 0 || c < 0 || r >= board.NumberRow() || c >= board.NumberCol() || board.Get(r, c)) return true;
    }
    return false;
}

BoardBits AnchorsCellByCell(const BoardMask& board, const PieceCells& piece) {
    BoardBits anchors = 0;
    for (int r = 0; r < board.NumberRow(); ++r) {
        for (int c = 0; c < board.NumberCol(); ++c) {
            if (!InvalidCellByCell(board, piece, r, c)) anchors |= game::Bit(r * board.NumberCol() + c);
        }
    }
    return anchors;
}

using rules_test::RandomBoard;

const game::PieceLibrary& Library() {
    static const game::PieceLibrary library(rules_test::ShippedTable(), 10, 10);
    return library;
}

PieceCells SomePiece(engine::Rng& rng, int round) {
    if (round % 2 == 0) return rules_test::RandomPiece(rng, 7);
    return Library().Cells(game::TypesAt(rng.Range(0, game::kTypesCount)), rng.Range(0, 4));
}

constexpr std::pair<int, int> kSizes[] = {{10, 10}, {8, 8}, {7, 12}, {11, 11}, {1, 5}, {12, 10}, {3, 32}, {9, 14}};

}  // namespace

TEST(FastPaths, AnchorTableMatchesTheCellRuleEverywhere) {
    engine::Rng rng(7101);
    for (int round = 0; round < 600; ++round) {
        const auto [rows, cols] = kSizes[round % std::size(kSizes)];
        if (!game::AnchorTable::Supports(rows, cols)) continue;
        const BoardMask board = RandomBoard(rng, rows, cols, rng.Range(0.0f, 0.8f));
        const PieceCells piece = SomePiece(rng, round);
        const game::AnchorTable table(PlacementMask::Build(piece, rows, cols));
        const game::BlockedCells blocked = game::BlockedCells::Of(board);
        // Anchor cells around the board too: off the board is always invalid.
        for (int r = -2; r < rows + 2; ++r) {
            for (int c = -2; c < cols + 2; ++c) {
                ASSERT_EQ(table.Invalid(blocked, r, c), InvalidCellByCell(board, piece, r, c))
                    << "round " << round << " anchor (" << r << ", " << c << ")";
            }
        }
    }
}

TEST(FastPaths, BoardsOf128CellsHaveNoAnchorTable) {
    EXPECT_FALSE(game::AnchorTable::Supports(8, 16));
    EXPECT_TRUE(game::AnchorTable::Supports(10, 12));
    const game::PieceLibrary wide(rules_test::ShippedTable(), 8, 16);
    EXPECT_FALSE(wide.HasAnchorTables());
    EXPECT_TRUE(Library().HasAnchorTables());
}

TEST(FastPaths, PassesFromFreeRunsMatchTheCellRule) {
    engine::Rng rng(7102);
    int runPieces = 0;
    for (int round = 0; round < 3000; ++round) {
        const auto [rows, cols] = kSizes[round % std::size(kSizes)];
        const BoardMask board = RandomBoard(rng, rows, cols, rng.Range(0.0f, 0.7f));
        const PieceCells piece = SomePiece(rng, round);
        const PlacementMask mask = PlacementMask::Build(piece, rows, cols);
        const BoardBits expected = AnchorsCellByCell(board, piece);
        const game::FreeRuns runs = game::FreeRuns::Of(board.EmptyCells(), rows, cols);
        ASSERT_EQ(mask.Anchors(runs), expected) << "round " << round << " (" << rows << " x " << cols << ")";
        ASSERT_EQ(mask.Anchors(board.EmptyCells()), expected) << "round " << round;
        runPieces += mask.termCount > 0;
    }
    EXPECT_GT(runPieces, 1000);  // most pieces took the run path, not the fallback
}

TEST(FastPaths, NearlyEveryShippedPieceTakesTheRunPathOnTheGameBoard) {
    // A few turned shapes have a run too far from their box's corner for
    // the two windows and take the cell path; the rest are the union of at
    // most two patterns, the shortest path.
    int runPieces = 0, pieces = 0;
    for (int t = 0; t < game::kTypesCount; ++t) {
        for (int turns = 0; turns < 4; ++turns) {
            const int terms = Library().Mask(game::TypesAt(t), turns).termCount;
            runPieces += terms > 0 && terms <= PlacementMask::kFastTerms;
            ++pieces;
        }
    }
    EXPECT_GE(runPieces, pieces - 4);
}

namespace {

// The strong policy's value of a sequence, searched without any pruning:
// every order, every anchor.
int BruteBest(const game::StrongPolicy& policy, const BoardMask& board, std::vector<const PlacementMask*> left,
              int points) {
    if (left.empty()) return points + policy.Evaluate(board);
    int best = std::numeric_limits<int>::min();
    bool any = false;
    for (size_t p = 0; p < left.size(); ++p) {
        std::vector<const PlacementMask*> rest = left;
        rest.erase(rest.begin() + static_cast<long>(p));
        for (BoardBits a = BoardRules::ValidAnchors(board, *left[p]); a != 0; a &= a - 1) {
            any = true;
            BoardMask after = board;
            BoardRules::Place(after, *left[p], game::LowestBit(a));
            const int lines = BoardRules::ClearFullLines(after).Count();
            best = std::max(best, BruteBest(policy, after, rest, points + game::Brava_GD::GetScore(lines, policy.Rules())));
        }
    }
    if (!any) return points + policy.Evaluate(board) - game::StrongPolicy::kUnplacedCost * static_cast<int>(left.size());
    return best;
}

// The value of the sequences that start with `move`.
int ValueOf(const game::StrongPolicy& policy, const BoardMask& board, const game::StrongPolicy::Tray& tray,
            game::PolicyMove move) {
    BoardMask after = board;
    BoardRules::Place(after, *tray[move.slot], move.anchor);
    const int lines = BoardRules::ClearFullLines(after).Count();
    std::vector<const PlacementMask*> rest;
    for (int s = 0; s < 3; ++s) {
        if (s != move.slot && tray[s]) rest.push_back(tray[s]);
    }
    return BruteBest(policy, after, rest, game::Brava_GD::GetScore(lines, policy.Rules()));
}

}  // namespace

class StrongPolicyTest : public ::testing::Test {};

TEST_F(StrongPolicyTest, ItsChoiceIsTheBestOfTheUnprunedSearch) {
    engine::Rng rng(7103);
    const game::StrongPolicy policy(10, 10);
    int checked = 0;
    for (int round = 0; round < 60; ++round) {
        // Crowded boards with near-full lines, so that clears and dead ends occur.
        BoardMask board = RandomBoard(rng, 10, 10, 0.62f);
        for (int r = 0; r < 10; ++r) {
            if (rng.Range(0, 3) == 0) {
                for (int c = 0; c < 10; ++c) board.Set(r, c, true);
                board.Set(r, rng.Range(0, 10), false);
            }
        }
        BoardRules::ClearFullLines(board);
        game::StrongPolicy::Tray tray{};
        const game::Types shapes[] = {game::Types::O0, game::Types::I0, game::Types::I1, game::Types::L0,
                                      game::Types::O1, game::Types::T0};
        for (int s = 0; s < 3; ++s) {
            if (round % 5 == 4 && s == 1) continue;  // an emptied slot
            tray[s] = &Library().Mask(shapes[rng.Range(0, 6)], rng.Range(0, 4));
        }
        if (round % 7 == 0) tray[2] = tray[0];  // the same piece twice
        std::vector<const PlacementMask*> all;
        for (const auto* m : tray) {
            if (m) all.push_back(m);
        }
        const auto move = policy.Choose(board, tray);
        bool anyFits = false;
        for (const auto* m : all) anyFits |= BoardRules::ValidAnchors(board, *m) != 0;
        ASSERT_EQ(move.has_value(), anyFits) << "round " << round;
        if (!move) continue;
        ASSERT_NE(tray[move->slot], nullptr);
        ASSERT_NE((BoardRules::ValidAnchors(board, *tray[move->slot]) >> move->anchor) & 1, 0u) << "round " << round;
        EXPECT_EQ(ValueOf(policy, board, tray, *move), BruteBest(policy, board, all, 0)) << "round " << round;
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

TEST_F(StrongPolicyTest, EvaluationCountsOpenLinesHolesAndEdges) {
    const game::StrongPolicy policy(10, 10);
    // The empty board: 20 open lines, no hole, 40 edges along the walls.
    EXPECT_EQ(policy.Evaluate(BoardMask()), 20 * game::StrongPolicy::kOpenLineWorth - 40 * game::StrongPolicy::kEdgeCost);
    // Two blocks beside the corner cell close it: a hole. Their rows and
    // columns are no longer open (16 left); edges: 38 along the walls, 3
    // around each block.
    using P = game::StrongPolicy;
    BoardMask corner;
    corner.Set(0, 1, true);
    corner.Set(1, 0, true);
    EXPECT_EQ(policy.Evaluate(corner), 16 * P::kOpenLineWorth - P::kHoleCost - 44 * P::kEdgeCost);
    // The same two blocks apart: no hole, the same lines and edges.
    BoardMask apart;
    apart.Set(0, 5, true);
    apart.Set(5, 0, true);
    EXPECT_EQ(policy.Evaluate(apart), 16 * P::kOpenLineWorth - 44 * P::kEdgeCost);
}

// The evaluation counted cell by cell, on the game's board (the search's
// word-wise form) and on other sizes.
TEST_F(StrongPolicyTest, EvaluationMatchesACellByCellCount) {
    using P = game::StrongPolicy;
    engine::Rng rng(7104);
    for (int round = 0; round < 2000; ++round) {
        const auto [rows, cols] = kSizes[round % 3];  // 10 x 10, 8 x 8, 7 x 12
        BoardMask board = RandomBoard(rng, rows, cols, rng.Range(0.0f, 0.9f));
        // Some boards with whole lines empty, the open lines at the edges too.
        if (round % 4 == 0) {
            for (int c = 0; c < cols; ++c) board.Set(rng.Range(0, 2) == 0 ? 0 : rows - 1, c, false);
        }
        if (round % 4 == 1) {
            for (int r = 0; r < rows; ++r) board.Set(r, rng.Range(0, 2) == 0 ? 0 : cols - 1, false);
        }
        auto empty = [&](int r, int c) { return board.Inside(r, c) && !board.Get(r, c); };
        int open = 0, holes = 0, edges = 0;
        for (int r = 0; r < rows; ++r) {
            bool any = false;
            for (int c = 0; c < cols; ++c) any |= board.Get(r, c);
            open += !any;
        }
        for (int c = 0; c < cols; ++c) {
            bool any = false;
            for (int r = 0; r < rows; ++r) any |= board.Get(r, c);
            open += !any;
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (!empty(r, c)) continue;
                const int emptySides = empty(r - 1, c) + empty(r + 1, c) + empty(r, c - 1) + empty(r, c + 1);
                holes += emptySides == 0;
                edges += 4 - emptySides;
            }
        }
        const P policy(rows, cols);
        ASSERT_EQ(policy.Evaluate(board), P::kOpenLineWorth * open - P::kHoleCost * holes - P::kEdgeCost * edges)
            << "round " << round << " (" << rows << " x " << cols << ")";
    }
}

TEST_F(StrongPolicyTest, AnEmptyTrayOrAFullBoardGivesNoMove) {
    const game::StrongPolicy policy(10, 10);
    EXPECT_FALSE(policy.Choose(BoardMask(), {}).has_value());
    BoardMask full;
    full.SetBits(full.AllCells());
    const game::StrongPolicy::Tray tray{&Library().Mask(game::Types::O0, 0), nullptr, nullptr};
    EXPECT_FALSE(policy.Choose(full, tray).has_value());
}

namespace {

// A crowded board with some lines one to three cells short of full, so
// that clears, pairs of clears and dead ends occur.
BoardMask CrowdedBoard(engine::Rng& rng, int rows, int cols) {
    BoardMask board = RandomBoard(rng, rows, cols, rng.Range(0.35f, 0.65f));
    for (int r = 0; r < rows; ++r) {
        if (rng.Range(0, 3) != 0) continue;
        for (int c = 0; c < cols; ++c) board.Set(r, c, true);
        for (int gap = rng.Range(1, 4); gap > 0; --gap) board.Set(r, rng.Range(0, cols), false);
    }
    for (int c = 0; c < cols; ++c) {
        if (rng.Range(0, 4) != 0) continue;
        for (int r = 0; r < rows; ++r) board.Set(r, c, true);
        board.Set(rng.Range(0, rows), c, false);
    }
    BoardRules::ClearFullLines(board);
    return board;
}

// The value of playing the plan's drops in turn; every drop must be valid.
int64_t Replay(const game::StrongPolicy& policy, BoardMask board, game::StrongPolicy::Tray tray,
               const game::PolicyPlan& plan) {
    int64_t points = 0;
    for (int i = 0; i < plan.count; ++i) {
        const game::PolicyMove move = plan.moves[i];
        EXPECT_NE(tray[move.slot], nullptr) << "drop " << i;
        if (!tray[move.slot]) return std::numeric_limits<int64_t>::min();
        EXPECT_NE((BoardRules::ValidAnchors(board, *tray[move.slot]) >> move.anchor) & 1, 0u) << "drop " << i;
        BoardRules::Place(board, *tray[move.slot], move.anchor);
        points += game::Brava_GD::GetScore(BoardRules::ClearFullLines(board).Count(), policy.Rules());
        tray[move.slot] = nullptr;
    }
    int left = 0;
    for (const auto* m : tray) left += m != nullptr;
    return points + policy.Evaluate(board) - int64_t{game::StrongPolicy::kUnplacedCost} * left;
}

struct PruneCase {
    const char* name;
    game::SearchPrunes prunes;
};

constexpr PruneCase kPruneCases[] = {
    {"none", {false, false, false, false}},
    {"orders", {true, false, false, false}},
    {"transpositions", {false, true, false, false}},
    {"clearing first", {false, false, true, false}},
    {"bound", {false, false, false, true}},
    {"bound, clearing first", {false, false, true, true}},
    {"all", {}},
};

}  // namespace

// Each shortcut of the search alone and together, on the game's board and
// two others (the search's general form), under three sets of line points,
// with the shipped pieces and
// scattered ones (cells with no neighbour in the piece): the plan's value
// is the unpruned search's best, its drops are valid and earn that value,
// and each cut saves work on these boards.
TEST_F(StrongPolicyTest, EveryPruneKeepsTheBestValue) {
    engine::Rng rng(7105);
    constexpr int kCases = std::size(kPruneCases);
    game::SearchCounts work[kCases];
    int planned = 0;
    // The shipped line points, then remote ones where a second line is worth
    // far more than the first, then flat ones: the search must value its
    // clears by the policy's points wherever it counts them.
    game::RulesConfig steep, flat;
    steep.scoreLine = {1, 400, 900, 1200, 1500, 1800, 2100};
    flat.scoreLine = {60, 60, 60, 60, 60, 60, 60};
    struct Shape {
        int rows, cols;
        game::RulesConfig rules;
    };
    for (const auto& [rows, cols, rules] : {Shape{10, 10, {}}, Shape{8, 8, steep}, Shape{7, 12, flat}}) {
        const game::PieceLibrary library(rules_test::ShippedTable(), rows, cols);
        const game::StrongPolicy policy(rows, cols, rules);
        std::vector<PlacementMask> scattered;
        for (int i = 0; i < 8; ++i) scattered.push_back(PlacementMask::Build(rules_test::RandomPiece(rng, i < 4 ? 2 : 4), rows, cols));
        for (int round = 0; round < 50; ++round) {
            // Some boards full of holes, for the scattered pieces to fill.
            const bool holes = round % 4 == 1;
            const BoardMask board = holes ? RandomBoard(rng, rows, cols, 0.8f) : CrowdedBoard(rng, rows, cols);
            game::StrongPolicy::Tray tray{};
            for (int s = 0; s < 3; ++s) {
                if (round % 6 == 5 && s == 1) continue;  // an emptied slot
                tray[s] = round % 4 >= 1 ? &scattered[rng.Range(0, 8)]
                                         : &library.Mask(game::TypesAt(rng.Range(0, game::kTypesCount)), rng.Range(0, 4));
            }
            if (round % 7 == 0) tray[2] = tray[0];  // the same piece twice
            std::vector<const PlacementMask*> all;
            for (const auto* m : tray) {
                if (m) all.push_back(m);
            }
            const int64_t best = BruteBest(policy, board, all, 0);
            const game::PolicyPlan unpruned = policy.Plan(board, tray, kPruneCases[0].prunes);
            for (int c = 0; c < kCases; ++c) {
                game::SearchCounts counts;
                const game::PolicyPlan plan = policy.Plan(board, tray, kPruneCases[c].prunes, &counts);
                ASSERT_EQ(plan.value, best) << kPruneCases[c].name << ", " << rows << " x " << cols << ", round " << round;
                ASSERT_EQ(Replay(policy, board, tray, plan), best) << kPruneCases[c].name << ", round " << round;
                // Of equal sequences, each keeps the unpruned search's, but
                // for clearing drops first, which tries another order.
                if (!kPruneCases[c].prunes.clearingFirst) {
                    ASSERT_EQ(plan.count, unpruned.count) << kPruneCases[c].name << ", round " << round;
                    ASSERT_TRUE(std::equal(plan.moves.begin(), plan.moves.begin() + plan.count, unpruned.moves.begin()))
                        << kPruneCases[c].name << ", " << rows << " x " << cols << ", round " << round;
                }
                work[c].leaves += counts.leaves;
                work[c].nodes += counts.nodes;
                work[c].transpositions += counts.transpositions;
                work[c].boundCuts += counts.boundCuts;
            }
            planned += best > -game::StrongPolicy::kUnplacedCost;
        }
    }
    EXPECT_GT(planned, 75);  // most trays were placed whole
    const game::SearchCounts& none = work[0];
    EXPECT_EQ(none.transpositions + none.boundCuts, 0);
    for (int c = 1; c < kCases; ++c) {
        const game::SearchPrunes& p = kPruneCases[c].prunes;
        if (p.orders || p.transpositions || p.bound) {
            EXPECT_LT(work[c].leaves, none.leaves) << kPruneCases[c].name;
        }
        EXPECT_EQ(work[c].transpositions > 0, p.transpositions) << kPruneCases[c].name;
        EXPECT_EQ(work[c].boundCuts > 0, p.bound) << kPruneCases[c].name;
    }
    // All together look at a small share of the boards.
    EXPECT_LT(work[kCases - 1].leaves * 5, none.leaves);
}

// Boards of rows a short run from full, packed so that a clear opens a
// row walled in above and below, which can be worth less than leaving the
// row full: a drop of the last piece that clears must be counted as a
// clear even where the bound shows that it cannot win.
TEST_F(StrongPolicyTest, EveryPruneKeepsTheBestWhereAClearCostsMoreThanItEarns) {
    engine::Rng rng(7108);
    int clears = 0;
    for (int round = 0; round < 400; ++round) {
        BoardMask board = RandomBoard(rng, 10, 10, 0.55f);
        for (int r = 0; r < 10; ++r) {
            if (rng.Range(0, 2) == 0) continue;
            for (int c = 0; c < 10; ++c) board.Set(r, c, true);
            const int start = rng.Range(0, 9), length = rng.Range(1, 4);
            for (int c = start; c < std::min(10, start + length); ++c) board.Set(r, c, false);
        }
        BoardRules::ClearFullLines(board);
        const game::StrongPolicy policy(10, 10);
        game::StrongPolicy::Tray tray{};
        std::vector<const PlacementMask*> all;
        for (int s = 0; s < 2; ++s) {
            tray[s] = &Library().Mask(game::TypesAt(rng.Range(0, game::kTypesCount)), rng.Range(0, 4));
            all.push_back(tray[s]);
        }
        const int64_t best = BruteBest(policy, board, all, 0);
        const game::LineGaps gaps(board);
        for (const auto* m : all) clears += gaps.ClearingAnchors(*m, BoardRules::ValidAnchors(board, *m)) != 0;
        for (const PruneCase& c : kPruneCases) {
            ASSERT_EQ(policy.Plan(board, tray, c.prunes).value, best) << c.name << ", round " << round;
        }
    }
    EXPECT_GT(clears, 150);  // of the 800 pieces, those that can clear
}

// Crowded boards where the best sequence often leaves a piece without a
// place: each shortcut still finds that sequence's value.
TEST_F(StrongPolicyTest, EveryPruneKeepsTheBestWhenAPieceStaysUnplaced) {
    engine::Rng rng(7107);
    const game::StrongPolicy policy(10, 10);
    int unplaced = 0;
    for (int round = 0; round < 150; ++round) {
        const BoardMask board = RandomBoard(rng, 10, 10, rng.Range(0.6f, 0.85f));
        game::StrongPolicy::Tray tray{};
        std::vector<const PlacementMask*> all;
        for (auto& slot : tray) {
            slot = &Library().Mask(game::TypesAt(rng.Range(0, game::kTypesCount)), rng.Range(0, 4));
            all.push_back(slot);
        }
        const int64_t best = BruteBest(policy, board, all, 0);
        unplaced += best < -game::StrongPolicy::kUnplacedCost / 2;
        for (const PruneCase& c : kPruneCases) {
            ASSERT_EQ(policy.Plan(board, tray, c.prunes).value, best) << c.name << ", round " << round;
        }
    }
    EXPECT_GT(unplaced, 30);
}

// Open boards, as most of a game's: many drops that complete nothing, most
// cut by how few of their sides touch a block before the last piece is
// tried. Each shortcut keeps the unpruned search's plan, drop for drop.
TEST_F(StrongPolicyTest, EveryPruneKeepsThePlanOnOpenBoards) {
    engine::Rng rng(7109);
    game::RulesConfig steep, flat;
    steep.scoreLine = {1, 400, 900, 1200, 1500, 1800, 2100};
    flat.scoreLine = {60, 60, 60, 60, 60, 60, 60};
    for (const game::RulesConfig& rules : {game::RulesConfig{}, steep, flat}) {
        const game::StrongPolicy policy(10, 10, rules);
        for (int round = 0; round < 40; ++round) {
            BoardMask board = RandomBoard(rng, 10, 10, rng.Range(0.2f, 0.45f));
            // A line or two a few cells short, so that clears stay in play.
            for (int line = rng.Range(0, 3); line > 0; --line) {
                const int r = rng.Range(0, 10);
                for (int c = 0; c < 10; ++c) board.Set(r, c, rng.Range(0, 4) != 0);
            }
            BoardRules::ClearFullLines(board);
            game::StrongPolicy::Tray tray{};
            for (auto& slot : tray) slot = &Library().Mask(game::TypesAt(rng.Range(0, game::kTypesCount)), rng.Range(0, 4));
            const game::PolicyPlan unpruned = policy.Plan(board, tray, kPruneCases[0].prunes);
            for (const PruneCase& c : kPruneCases) {
                if (c.prunes.clearingFirst) continue;  // another order of equal sequences
                const game::PolicyPlan plan = policy.Plan(board, tray, c.prunes);
                ASSERT_EQ(plan.value, unpruned.value) << c.name << ", round " << round;
                ASSERT_EQ(plan.count, unpruned.count) << c.name << ", round " << round;
                ASSERT_TRUE(std::equal(plan.moves.begin(), plan.moves.begin() + plan.count, unpruned.moves.begin()))
                    << c.name << ", round " << round;
            }
        }
    }
}

// Playing the plan's first drop leaves a tray whose own best plan is worth
// the rest of the first: one search a tray plays as well as one a drop.
TEST_F(StrongPolicyTest, TheRestOfAPlanIsTheBestForTheTrayLeft) {
    engine::Rng rng(7106);
    const game::StrongPolicy policy(10, 10);
    int checked = 0;
    for (int round = 0; round < 80; ++round) {
        BoardMask board = CrowdedBoard(rng, 10, 10);
        game::StrongPolicy::Tray tray{};
        for (auto& slot : tray) slot = &Library().Mask(game::TypesAt(rng.Range(0, game::kTypesCount)), rng.Range(0, 4));
        const game::PolicyPlan plan = policy.Plan(board, tray);
        if (plan.count < 2) continue;
        const game::PolicyMove first = plan.moves[0];
        BoardRules::Place(board, *tray[first.slot], first.anchor);
        const int points = game::Brava_GD::GetScore(BoardRules::ClearFullLines(board).Count(), policy.Rules());
        tray[first.slot] = nullptr;
        const game::PolicyPlan rest = policy.Plan(board, tray);
        EXPECT_EQ(rest.value, plan.value - points) << "round " << round;
        EXPECT_EQ(rest.count, plan.count - 1) << "round " << round;
        ++checked;
    }
    EXPECT_GT(checked, 50);
}
