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

    // Reads a continue text for a numberRow x numberCol board. Only a text
    // that would break the game gives nothing (the caller discards it and
    // starts a fresh game): a wrong number of fields, a board of another
    // size, a mark that is not a decimal number, or all three slots empty
    // (no save writes that, and it would leave a game without a move).
    // Anything else is read as well as it can be: a mark is a block when it
    // reads 1; a score is held inside 0..INT_MAX, and one that is no number
    // is 0; an unknown shape name is O0, as the name lookup gives; turns are
    // taken modulo 4, and turns that are missing or no number are 0.
    static std::optional<ContinueData> Parse(std::string_view text, int numberRow, int numberCol);
};

}  // namespace game
