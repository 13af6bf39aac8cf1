#include "sim/sim_policy.h"

#include <array>

#include "game/rules/board_rules.h"
#include "game/rules/strong_policy.h"

namespace sim {

using game::BoardBits;
using game::BoardMask;
using game::BoardRules;

std::optional<Move> ChooseFirstFit(const BoardMask& board, const Tray& tray, const game::PieceLibrary& library) {
    for (int slot = 0; slot < 3; ++slot) {
        if (!tray[slot]) continue;
        const BoardBits anchors = BoardRules::ValidAnchors(board, library.Mask(tray[slot]->type, tray[slot]->turns));
        // Bits run row by row, so the lowest one set is the first fitting cell.
        if (anchors != 0) return Move{slot, game::LowestBit(anchors)};
    }
    return std::nullopt;
}

namespace {

// One search per tray: the plan made for a tray is played drop by drop as
// long as each call finds the board and tray the plan's last drop left.
struct PlanCache {
    std::optional<game::StrongPolicy> policy;
    game::PolicyPlan plan;
    int next = 0;  // the plan's drop to make next
    BoardBits board = 0;
    game::StrongPolicy::Tray tray{};
    // What the plan was worked out with besides the board, the tray and
    // the policy's tuning.
    const game::PieceLibrary* library = nullptr;
};

}  // namespace

std::optional<Move> ChooseStrong(const BoardMask& board, const Tray& tray, const game::PieceLibrary& library,
                                 const game::RulesConfig& rules) {
    static thread_local PlanCache cache;
    if (!cache.policy || cache.policy->NumberRow() != board.NumberRow() ||
        cache.policy->NumberCol() != board.NumberCol() || cache.policy->Rules() != rules) {
        cache.policy.emplace(board.NumberRow(), board.NumberCol(), rules);
        cache.next = cache.plan.count = 0;
    }
    game::StrongPolicy::Tray masks{};
    for (int slot = 0; slot < 3; ++slot) {
        if (tray[slot]) masks[slot] = &library.Mask(tray[slot]->type, tray[slot]->turns);
    }
    if (cache.next >= cache.plan.count || cache.board != board.Bits() || cache.tray != masks ||
        cache.library != &library) {
        cache.plan = cache.policy->Plan(board, masks);
        cache.next = 0;
        cache.library = &library;
    }
    if (cache.next >= cache.plan.count) return std::nullopt;
    const game::PolicyMove move = cache.plan.moves[cache.next++];
    // What the drop leaves, for the next call to recognise.
    BoardMask after = board;
    BoardRules::Place(after, *masks[move.slot], move.anchor);
    BoardRules::ClearFullLines(after);
    cache.board = after.Bits();
    cache.tray = masks;
    cache.tray[move.slot] = nullptr;
    return Move{move.slot, move.anchor};
}

std::optional<Move> Choose(Policy policy, const game::GameModel& model) {
    if (policy == Policy::Strong)
        return ChooseStrong(model.Board(), model.TrayPieces(), *model.Library(), model.Rules());
    const std::optional<game::GameModel::Move> move = model.FirstFit();
    if (!move) return std::nullopt;
    return Move{move->slot, move->anchor.R * model.Board().NumberCol() + move->anchor.C};
}

}  // namespace sim
