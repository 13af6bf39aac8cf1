#pragma once
#include <array>
#include <optional>

#include "game/rules/board_mask.h"
#include "game/rules/game_model.h"
#include "game/rules/piece_dealer.h"
#include "game/rules/piece_library.h"
#include "sim/sim_options.h"

namespace sim {

using Tray = game::GameModel::Tray;

// A drop: the tray slot and the anchor cell's board bit.
struct Move {
    int slot = 0;
    int anchor = 0;
};

// The autoplay's choice: slot 0 if its piece fits somewhere, else slot 1,
// else slot 2; the first anchor cell in row-major order.
std::optional<Move> ChooseFirstFit(const game::BoardMask& board, const Tray& tray, const game::PieceLibrary& library);

// The strong policy (game::StrongPolicy): every order and placement of the
// tray's pieces, the first drop of the best sequence for the line points of
// `rules`.
std::optional<Move> ChooseStrong(const game::BoardMask& board, const Tray& tray, const game::PieceLibrary& library,
                                 const game::RulesConfig& rules);

// The policy's move for a game the model holds (its library and tuning); first-fit is the
// model's own, sharing the anchors its end-of-game test found.
std::optional<Move> Choose(Policy policy, const game::GameModel& model);

}  // namespace sim
