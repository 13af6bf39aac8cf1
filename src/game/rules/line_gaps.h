#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "game/rules/board_mask.h"
#include "game/rules/board_rules.h"
#include "game/rules/line_set.h"
#include "game/rules/placement_mask.h"

namespace game {

// The blocks a piece puts in each row and column of its bounding box,
// bottom row and left column first, taken from its placement mask once.
struct PieceLines {
    std::array<uint8_t, BoardMask::kMaxSide> rowCells{};
    std::array<uint8_t, BoardMask::kMaxSide> colCells{};
    int height = 0;  // 0 when the piece fits nowhere on the board
    int width = 0;

    static PieceLines Of(const PlacementMask& mask);
};

// The empty cells of every line of one board, counted once so that all the
// drops of many pieces on that board are told apart cheaply. A valid
// placement covers only empty cells, so a line that the piece crosses is
// completed exactly when the piece puts as many blocks in it as the line has
// empty cells, and a line it does not cross stays as it was. That finds, for
// all anchors of a piece at once, the few drops that clear something; every
// other drop is the board plus the piece.
class LineGaps {
public:
    explicit LineGaps(const BoardMask& board);

    // Of the valid anchors `anchors` of `mask` (from BoardRules::ValidAnchors),
    // the ones whose drop leaves a full line: those that complete a line,
    // or all of them when the board already holds a full line. The mask is
    // of this board's size: the search checks that once per piece, when it
    // takes the piece in, not at every node.
    BoardBits ClearingAnchors(const PlacementMask& mask, const PieceLines& lines, BoardBits anchors) const;
    // The same with the piece's lines counted on the spot.
    BoardBits ClearingAnchors(const PlacementMask& mask, BoardBits anchors) const {
        return anchors == 0 ? 0 : ClearingAnchors(mask, PieceLines::Of(mask), anchors);
    }

    // The lines that pieces putting at most `rowCells` blocks in one row and
    // `colCells` in one column could complete (and the lines already full).
    LineSet Completable(int rowCells, int colCells) const {
        LineSet lines{colsWith_[0], rowsWith_[0]};
        for (int k = 1; k <= std::min(rowCells, numberCol_); ++k) lines.rows |= rowsWith_[k];
        for (int k = 1; k <= std::min(colCells, numberRow_); ++k) lines.cols |= colsWith_[k];
        return lines;
    }

    // The lines whose gaps some row (for rows) or column (for columns) of
    // the piece would fill exactly (and the lines already full).
    LineSet CompletableBy(const PieceLines& lines) const {
        LineSet out{colsWith_[0], rowsWith_[0]};
        for (int i = 0; i < lines.height; ++i) out.rows |= lines.rowCells[i] != 0 ? rowsWith_[lines.rowCells[i]] : 0;
        for (int j = 0; j < lines.width; ++j) out.cols |= lines.colCells[j] != 0 ? colsWith_[lines.colCells[j]] : 0;
        return out;
    }

    // The drop of `mask` at the valid anchor `anchorIndex` into `after`
    // (a copy of the board), emptying every full line; returns the lines.
    // The same as BoardRules::Place followed by BoardRules::ClearFullLines.
    // `clearing` is ClearingAnchors of the same board, piece and anchors.
    static LineSet Drop(BoardMask& after, const PlacementMask& mask, int anchorIndex, BoardBits clearing) {
        BoardRules::Place(after, mask, anchorIndex);
        if (((clearing >> anchorIndex) & 1) == 0) return {};
        return BoardRules::ClearFullLines(after);
    }

private:
    template <typename Count, int Rows, int Cols>
    void Build(const BoardMask& board);
    template <typename Count>
    void BuildSized(const BoardMask& board);
    void BuildSoft(const BoardMask& board);
    void BuildHard(const BoardMask& board);

    static constexpr int kCounts = BoardMask::kMaxSide + 1;  // a line has 0 ... 32 empty cells
    // Bit r of rowsWith_[k]: row r has exactly k empty cells; the same for
    // columns. Only the counts up to the line's length are set.
    std::array<uint32_t, kCounts> rowsWith_;
    std::array<uint32_t, kCounts> colsWith_;
    int numberRow_;
    int numberCol_;
    bool anyFull_ = false;
};

}  // namespace game
