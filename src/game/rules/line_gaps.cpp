#include "game/rules/line_gaps.h"

#include <algorithm>
#include <cassert>


namespace game {

PieceLines PieceLines::Of(const PlacementMask& mask) {
    PieceLines lines;
    if (mask.origins == 0) return lines;  // fits nowhere: no line to count
    for (BoardBits shape = mask.shape; shape != 0; shape &= shape - 1) {
        const int index = LowestBit(shape);
        const int row = index / mask.numberCol;
        const int col = index % mask.numberCol;
        ++lines.rowCells[row];
        ++lines.colCells[col];
        lines.height = std::max(lines.height, row + 1);
        lines.width = std::max(lines.width, col + 1);
    }
    return lines;
}

LineGaps::LineGaps(const BoardMask& board) : numberRow_(board.NumberRow()), numberCol_(board.NumberCol()) {
    const BoardBits empty = board.EmptyCells();
    const BoardBits rowCells = LowBits(numberCol_);
    const BoardBits colCells = line_bits::RowStarts(numberRow_, numberCol_);
    for (int r = 0; r < numberRow_; ++r) rowsWith_[PopCount((empty >> (r * numberCol_)) & rowCells)] |= 1u << r;
    for (int c = 0; c < numberCol_; ++c) colsWith_[PopCount(empty & (colCells << c))] |= 1u << c;
    anyFull_ = (rowsWith_[0] | colsWith_[0]) != 0;
}

BoardBits LineGaps::ClearingAnchors(const PlacementMask& mask, const PieceLines& lines, BoardBits anchors) const {
    assert(mask.numberRow == numberRow_ && mask.numberCol == numberCol_ && "mask built for another board size");
    if (anchors == 0 || anyFull_) return anchors;
    // Origins (lower-left corners of the piece's box) whose row i or column
    // j meets a line with exactly as many empty cells as the piece puts there.
    uint32_t rows = 0, cols = 0;
    for (int i = 0; i < lines.height; ++i) {
        if (lines.rowCells[i] != 0) rows |= rowsWith_[lines.rowCells[i]] >> i;
    }
    for (int j = 0; j < lines.width; ++j) {
        if (lines.colCells[j] != 0) cols |= colsWith_[lines.colCells[j]] >> j;
    }
    if ((rows | cols) == 0) return 0;
    const BoardBits origins = line_bits::LineCellsOf(LineSet{cols, rows}, numberRow_, numberCol_);
    return anchors & (origins << mask.anchorShift);
}

}  // namespace game
