#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/board_mask.h"
#include "game/rules/piece_dealer.h"

namespace game {

// An unfinished game as the continue text keeps it: which cells hold a
// block, the score, and the pieces of the three tray slots (no colours, no
// dragged piece: a dragged piece is still its slot's piece).
struct ContinueData {
    BoardMask board;
    int score = 0;
    std::array<std::optional<TrayPiece>, 3> slots;
    bool operator==(const ContinueData&) const = default;
};

// The continue text: five fields joined by "+": the board (for each row from
// 0, for each column from 0, "1" or "0" followed by "-"), the score in
// decimal, then slots 0, 1 and 2, each empty or "<shape name>-<turns>".
// Example (3 columns, 2 rows): 1-0-0-0-0-1-+150+I2-1++O1-0
class ContinueText {
public:
    static std::string Encode(const ContinueData& data);

    // Reads a continue text for a numberRow x numberCol board. Anything that
    // is not exactly the format (wrong number of fields or marks, a mark other
    // than 0 or 1, a score that is not a non-negative int, an unknown shape,
    // turns outside 0..3, all three slots empty, which no save writes and
    // which would leave a game without a move) gives nothing: the caller
    // discards the text and starts a fresh game, never a half-restored one.
    static std::optional<ContinueData> Parse(std::string_view text, int numberRow, int numberCol);
};

}  // namespace game
