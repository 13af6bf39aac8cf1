#pragma once
#include <array>
#include <cstdint>

#include "game/rules/board_mask.h"
#include "game/rules/piece_cells.h"

namespace game {

// A piece prepared for the bit-parallel scans on boards numberCol wide.
// The piece's cells are measured from the lower-left corner of its bounding
// box ("origin"); shifting the board's free cells down by each cell's offset
// and AND-ing them gives, in one pass, every origin where the whole piece is
// free. Restricted to `origins` (boxes that lie inside the board) and moved
// by `anchorShift`, that set is exactly the set of valid anchor cells.
struct PlacementMask {
    BoardBits shape = 0;    // the piece's cells with its origin at cell (0, 0)
    BoardBits origins = 0;  // origins whose bounding box lies inside the board
    std::array<uint8_t, PieceCells::kMaxCells> shifts{};  // bit offset of each cell from the origin
    int cellCount = 0;
    int anchorShift = 0;    // bit offset of the anchor cell from the origin
    int numberRow = 0;
    int numberCol = 0;

    // The piece must not be empty; the size must pass BoardMask::Supports.
    static PlacementMask Build(const PieceCells& piece, int numberRow, int numberCol);
};

}  // namespace game
