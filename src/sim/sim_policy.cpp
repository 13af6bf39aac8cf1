/*
 * Picks the next drop for a tray of three slots, by first-fit or by the strong policy. Both Choose
 * overloads lead to these two policies and give the anchor as a board bit, row times columns plus
 * column. An empty result means that no move was found.
 */
#include "sim/sim_policy.h"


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

std::optional<Move> ChooseStrong(const BoardMask& board, const Tray& tray, const game::PieceLibrary& library) {
    // Each thread keeps its own policy object, so games on different threads share none. It is
    // built for one board size and replaced only when that size changes.
    static thread_local std::optional<game::StrongPolicy> policy;
    static thread_local int rows = 0, cols = 0;
    if (!policy || rows != board.NumberRow() || cols != board.NumberCol()) {
        rows = board.NumberRow();
        cols = board.NumberCol();
        policy.emplace(rows, cols);
    }
    // Empty slots stay null. The other entries point to masks obtained from the library, which
    // must stay alive during the search.
    game::StrongPolicy::Tray masks{};
    for (int slot = 0; slot < 3; ++slot) {
        if (tray[slot]) masks[slot] = &library.Mask(tray[slot]->type, tray[slot]->turns);
    }
    const std::optional<game::PolicyMove> move = policy->Choose(board, masks);
    if (!move) return std::nullopt;
    return Move{move->slot, move->anchor};
}

std::optional<Move> Choose(Policy policy, const game::GameModel& model) {
    if (policy == Policy::Strong) return ChooseStrong(model.Board(), model.TrayPieces(), *model.Library());
    const std::optional<game::GameModel::Move> move = model.FirstFit();
    if (!move) return std::nullopt;
    // On 8 columns, row 4, column 1 becomes bit 33; PlayGame divides it back.
    return Move{move->slot, move->anchor.R * model.Board().NumberCol() + move->anchor.C};
}

std::optional<Move> Choose(Policy policy, const BoardMask& board, const Tray& tray, const game::PieceLibrary& library) {
    return policy == Policy::FirstFit ? ChooseFirstFit(board, tray, library) : ChooseStrong(board, tray, library);
}

}  // namespace sim
