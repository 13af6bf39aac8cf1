#pragma once
#include "game/rules/piece_cells.h"
#include "game/rules/vec2.h"

namespace game {

// Where a piece's blocks land: with the anchor (the piece's first cell) on
// board cell `anchorCell`, block i goes to anchorCell + (cell i - anchor).
// Every drop, shadow, ghost and preview asks this one rule.
struct PlacementRule {
    static Vec2 Target(Vec2 anchorCell, Vec2 pieceCell, Vec2 pieceAnchor) {
        return {anchorCell.R + pieceCell.R - pieceAnchor.R, anchorCell.C + pieceCell.C - pieceAnchor.C};
    }
    static Vec2 Target(Vec2 anchorCell, const PieceCells& piece, int i) {
        return Target(anchorCell, piece[i], piece.Anchor());
    }
};

}  // namespace game
