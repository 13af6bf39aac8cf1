#pragma once
#include <array>
#include <optional>

#include "game/rules/board_mask.h"
#include "game/rules/piece_dealer.h"
#include "game/rules/piece_library.h"
#include "sim/sim_options.h"

namespace sim {

using Tray = std::array<std::optional<game::TrayPiece>, 3>;

// A drop: the tray slot and the anchor cell's board bit.
struct Move {
    int slot = 0;
    int anchor = 0;
};

// The autoplay's choice: slot 0 if its piece fits somewhere, else slot 1,
// else slot 2; the first anchor cell in row-major order.
std::optional<Move> ChooseFirstFit(const game::BoardMask& board, const Tray& tray, const game::PieceLibrary& library);

// Looks at the whole tray: tries the pieces in every order, the few best
// placements of each at every step, and plays the first drop of the best
// sequence. A board is worth its line points plus its openness: room for a
// 3 x 3 and for a straight 5 both ways, minus the edges between empty cells
// and blocks or walls, minus single holes; a piece left without a place
// costs heavily.
std::optional<Move> ChooseStrong(const game::BoardMask& board, const Tray& tray, const game::PieceLibrary& library);

std::optional<Move> Choose(Policy policy, const game::BoardMask& board, const Tray& tray,
                           const game::PieceLibrary& library);

}  // namespace sim
