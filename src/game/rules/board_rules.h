#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/rules/anchor_table.h"
#include "game/rules/board_mask.h"
#include "game/rules/line_set.h"
#include "game/rules/piece_cells.h"
#include "game/rules/placement_mask.h"
#include "game/rules/random_source.h"
#include "game/rules/rules_config.h"
#include "game/rules/vec2.h"
#include "platform/engine/math_types.h"
#include "platform/engine/wiring_assert.h"

namespace game {

// What one drop did to the board (CheckGrid).
struct DropResult {
    LineSet lines;        // full columns and rows, found before anything was emptied
    int numberLine = 0;   // columns + rows in `lines`
    bool special = false; // numberLine >= the rules' `number_line_special`
    int score = 0;        // line points, Brava_GD::GetScore(numberLine, rules)
    int points = 0;       // what the game score gains: score + one per placed block
    // Where the floating score starts when score > 0: the mean cell (x = col,
    // y = row) of the placed blocks that lie in cleared lines, a block at a
    // crossing counted twice.
    float scoreX = 0;
    float scoreY = 0;
};

// One step of the board's grey-out at game over: the block of `cell` fades to `gray`.
struct GrayStep {
    Vec2 cell;
    float gray = 0;
};

// The rules of the board as plain functions over a board occupancy and a
// piece's cells (anchor first). Placement follows the anchor rule: with the
// anchor on (row, col), cell u of the piece goes to
// (row + u.R - anchor.R, col + u.C - anchor.C), and the placement is invalid
// as soon as one such cell is off the board or holds a block. Scans try the
// anchor cells in row-major order (rows from 0 outside, columns from 0
// inside) and are bit-parallel: all anchor cells in one pass.
class BoardRules {
public:
    // True if the piece cannot be put with its anchor on (row, col).
    static bool InvalidPoint(const BoardMask& board, const PieceCells& piece, int row, int col);

    // Every valid anchor cell, as a set of board bits (bit row * numberCol + col).
    static BoardBits ValidAnchors(const BoardMask& board, const PlacementMask& mask) {
        BP_ASSERT(mask.numberRow == board.NumberRow() && mask.numberCol == board.NumberCol(),
                  "a placement mask was used on a board of another size");
        return mask.Anchors(board.EmptyCells());
    }
    static BoardBits ValidAnchors(const BoardMask& board, const PieceCells& piece);

    // True if the piece fits nowhere on the board.
    static bool InvalidPlacePattem(const BoardMask& board, const PlacementMask& mask) {
        return ValidAnchors(board, mask) == 0;
    }
    static bool InvalidPlacePattem(const BoardMask& board, const PieceCells& piece);
    // True if the piece fits at two or more anchor cells.
    static bool ValidPlaceMoreThanOne(const BoardMask& board, const PlacementMask& mask);
    static bool ValidPlaceMoreThanOne(const BoardMask& board, const PieceCells& piece);
    // The first valid anchor cell as (x = col, y = row), or (0, 0) if none:
    // the same as a fit at the bottom-left cell, so test InvalidPlacePattem first.
    static engine::Vec2 PosValidPattem(const BoardMask& board, const PieceCells& piece);
    // The same first cell as `Vec2` (R = row, C = col), or (0, 0) if none.
    static Vec2 GetPlacePattem(const BoardMask& board, const PlacementMask& mask);
    static Vec2 GetPlacePattem(const BoardMask& board, const PieceCells& piece);

    // The lines the piece would complete with its anchor on (mainRow, mainCol):
    // a cell counts as filled if it holds a block or a block of the piece
    // lands on it. The caller highlights the board blocks of these lines and
    // the piece blocks whose target column or row is among them.
    static LineSet CheckGridFillTest(const BoardMask& board, const PieceCells& piece, int mainRow,
                                     int mainCol);

    // Every full column and row of the board.
    static LineSet FullLines(const BoardMask& board) {
        return line_bits::FullLinesOf(board.Bits(), board.NumberRow(), board.NumberCol());
    }
    // The cells of the given lines.
    static BoardBits LineCells(const BoardMask& board, LineSet lines) {
        return line_bits::LineCellsOf(lines, board.NumberRow(), board.NumberCol());
    }
    // Empties the cells of the given lines.
    static void EmptyLines(BoardMask& board, LineSet lines) { board.EmptyBits(LineCells(board, lines)); }

    // Writes the piece into the board with its anchor on board bit
    // anchorIndex, which must be a valid anchor (from ValidAnchors).
    static void Place(BoardMask& board, const PlacementMask& mask, int anchorIndex) {
        // A valid anchor keeps the shape on the board, so no bit needs
        // dropping; the mask's build checks that once, not every drop.
        board.FillBits(mask.shape << (anchorIndex - mask.anchorShift));
    }
    // The same from the piece's anchor table: the placed cells are read,
    // not shifted into place.
    static void Place(BoardMask& board, const AnchorTable& table, int anchorIndex) {
        board.FillBits(table.Covered(anchorIndex));
    }
    // Empties every full line and returns them: the board side of a drop,
    // for callers that only need the outcome.
    [[gnu::always_inline]] static inline LineSet ClearFullLines(BoardMask& board) {
        if (line_bits::IsGameSize(board.NumberRow(), board.NumberCol())) {
            BoardBits bits = board.Bits();
            const LineSet lines = ClearGameLines(bits);
            if (!lines.Empty()) board.SetBits(bits);
            return lines;
        }
        const LineSet lines = FullLines(board);
        if (!lines.Empty()) EmptyLines(board, lines);
        return lines;
    }

    // The same on the bits of a board of the game's size
    // (line_bits::IsGameSize): the lines' cells come with the detection.
    [[gnu::always_inline]] static inline LineSet ClearGameLines(BoardBits& bits) {
        if (!line_bits::GameFull::Any(bits)) return {};
        const line_bits::GameLines g = line_bits::GameLines::Of(bits);
        bits &= ~g.Cells();
        return g.Lines();
    }

    // Line detection, clearing and scoring of a drop. The placed blocks'
    // cells `newCells` (in block order) are written into the board if they
    // are not there yet; every full column and row is counted, then emptied
    // (columns first, then rows; a crossing cell is emptied once). The caller
    // removes the pictures of the same lines in the same order: columns
    // ascending, each from row 0 up, then rows ascending, each from column 0
    // rightward, skipping cells already emptied. Special clear and points
    // follow `rules`.
    static DropResult CheckGrid(BoardMask& board, std::span<const Vec2> newCells, const RulesConfig& rules);

    // The grey level of a block at game over from a random v in [0, 1]:
    // v > 0.3 -> fullGray, v > 0.1 -> halfGray, else nonGray.
    static float GetRandGray(float v, float nonGray, float halfGray, float fullGray);
    // The grey-out order: all cells in row-major order are picked at random
    // one by one (Range over the remaining list); each picked cell holding a
    // block gets a grey level from Value(). Empty cells produce no step.
    static std::vector<GrayStep> GrayScaleOrder(const BoardMask& board, float nonGray, float halfGray,
                                                float fullGray, RandomSource& random);
    // The random thinning: of the n blocks (row-major), floor(0.7 n) are
    // picked one by one from the remaining list; returns them in removal order.
    static std::vector<Vec2> DeleteSomeBlock(const BoardMask& board, RandomSource& random);
};

}  // namespace game
