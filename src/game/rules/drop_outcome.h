#pragma once
#include <array>
#include <span>

#include "game/rules/board_mask.h"
#include "game/rules/line_set.h"
#include "game/rules/piece_cells.h"
#include "game/rules/piece_dealer.h"
#include "game/rules/vec2.h"

namespace game {

// One cleared line: a column or a row of the board.
struct ClearedLine {
    bool column = false;
    int index = 0;
    bool operator==(const ClearedLine&) const = default;
};

// What one drop did, in the order the views show it: the cells the piece
// took, the lines it completed in removal order (columns ascending, then
// rows ascending), the points, whether it was the big clear, and then
// either the refill of an emptied tray or the end of the game. Fixed
// arrays, so a drop never allocates.
struct DropOutcome {
    bool placed = false;  // false: an empty slot or an invalid anchor; nothing changed
    int slot = 0;
    Vec2 anchor{};

    std::array<Vec2, PieceCells::kMaxCells> cells{};  // in the piece's block order
    int cellCount = 0;

    std::array<ClearedLine, 2 * BoardMask::kMaxSide> lines{};
    int lineCount = 0;  // numberLine: columns + rows
    LineSet lineSet;
    bool special = false;  // lineCount >= number_line_special
    int score = 0;         // line points (Brava_GD::GetScore)
    int points = 0;        // what the game score gained: score + one per placed block
    // Where the floating score starts when score > 0 (x = col, y = row).
    float scoreX = 0;
    float scoreY = 0;

    bool dealt = false;  // the tray was empty and three new pieces came
    DealResult deal;     // read only when dealt
    bool gameOver = false;  // no piece left in the tray fits anywhere

    // Back to "nothing placed" without touching the arrays, which are only
    // read up to their counts (a reused outcome costs nothing to clear).
    void Reset(int dropSlot, Vec2 dropAnchor) {
        placed = false;
        slot = dropSlot;
        anchor = dropAnchor;
        cellCount = 0;
        lineCount = 0;
        lineSet = {};
        special = false;
        score = 0;
        points = 0;
        scoreX = 0;
        scoreY = 0;
        dealt = false;
        gameOver = false;
    }

    std::span<const Vec2> Cells() const { return {cells.data(), static_cast<size_t>(cellCount)}; }
    std::span<const ClearedLine> Lines() const { return {lines.data(), static_cast<size_t>(lineCount)}; }
};

}  // namespace game
