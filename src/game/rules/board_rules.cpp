/*
 * Answers where a piece fits on a board and works out what a drop, a game-over fade or a random
 * thinning does to it. The questions about where a piece fits reduce to one set of anchor bits
 * from ValidAnchors; the overloads taking PieceCells build a PlacementMask on each call and
 * forward to the mask versions. CheckGrid is the step that changes its board: it writes the cells,
 * finds the full lines, averages the score position and empties the lines. GrayScaleOrder and
 * DeleteSomeBlock leave the board alone and return lists, whose content depends on the order of
 * draws from the RandomSource.
 */
#include "game/rules/board_rules.h"

#include "game/rules/gd.h"
#include "game/rules/placement_rule.h"
#include "platform/engine/saturating.h"

namespace game {
bool BoardRules::InvalidPoint(const BoardMask& board, const PieceCells& piece, int row, int col) {
    for (const Vec2& u : piece) {
        const Vec2 cell = PlacementRule::Target({row, col}, u, piece.Anchor());
        // Inside is tested first, so Get is reached only with a cell that is on the board.
        if (!board.Inside(cell.R, cell.C) || board.Get(cell.R, cell.C)) return true;
    }
    return false;
}

// Building the mask from the board's own size meets the size assert of the mask overload. To test
// one piece many times, build the mask once and pass that.
BoardBits BoardRules::ValidAnchors(const BoardMask& board, const PieceCells& piece) {
    return ValidAnchors(board, PlacementMask::Build(piece, board.NumberRow(), board.NumberCol()));
}

bool BoardRules::InvalidPlacePattem(const BoardMask& board, const PieceCells& piece) {
    return ValidAnchors(board, piece) == 0;
}

bool BoardRules::ValidPlaceMoreThanOne(const BoardMask& board, const PlacementMask& mask) {
    const BoardBits anchors = ValidAnchors(board, mask);
    // Example: anchors 0110 & 0101 leaves 0100, so there are two or more; 0100 & 0011 leaves 0. An
    // empty set also gives 0, hence false.
    return (anchors & (anchors - 1)) != 0;  // a second bit remains once the lowest is dropped
}

bool BoardRules::ValidPlaceMoreThanOne(const BoardMask& board, const PieceCells& piece) {
    return ValidPlaceMoreThanOne(board, PlacementMask::Build(piece, board.NumberRow(), board.NumberCol()));
}

Vec2 BoardRules::GetPlacePattem(const BoardMask& board, const PlacementMask& mask) {
    const BoardBits anchors = ValidAnchors(board, mask);
    if (anchors == 0) return {0, 0};
    const int index = LowestBit(anchors);
    // Bits are numbered row by row, so the lowest one is the first anchor in row-major order. With
    // 8 columns, bit 19 is row 2, column 3.
    return {index / board.NumberCol(), index % board.NumberCol()};
}

Vec2 BoardRules::GetPlacePattem(const BoardMask& board, const PieceCells& piece) {
    return GetPlacePattem(board, PlacementMask::Build(piece, board.NumberRow(), board.NumberCol()));
}

engine::Vec2 BoardRules::PosValidPattem(const BoardMask& board, const PieceCells& piece) {
    const Vec2 cell = GetPlacePattem(board, piece);
    return {static_cast<float>(cell.C), static_cast<float>(cell.R)};
}

LineSet BoardRules::CheckGridFillTest(const BoardMask& board, const PieceCells& piece, int mainRow,
                                      int mainCol) {
    // The preview fills a copy, so the real board stays as it was. The loop has no bounds test, so
    // the anchor must be one that InvalidPoint accepts.
    BoardMask filled = board;
    for (const Vec2& u : piece) {
        const Vec2 cell = PlacementRule::Target({mainRow, mainCol}, u, piece.Anchor());
        filled.Set(cell.R, cell.C, true);
    }
    return FullLines(filled);
}

DropResult BoardRules::CheckGrid(BoardMask& board, std::span<const Vec2> newCells, const RulesConfig& rules) {
    for (const Vec2& cell : newCells) board.Set(cell.R, cell.C, true);

    // 1-2. Count every full line before anything is emptied.
    DropResult result;
    // Columns and rows are found together: emptying a column first would put a hole in each full
    // row that crosses it, and that row would no longer count.
    result.lines = FullLines(board);
    result.numberLine = result.lines.Count();
    result.special = result.numberLine >= rules.numberLineSpecial;

    // 3-4. Score points: the placed blocks of each cleared column (ascending),
    // then of each cleared row (ascending).
    double sumX = 0, sumY = 0;
    int pointCount = 0;
    // Example: blocks at (0,0) and (0,1) with column 0 and row 0 cleared. The column adds the
    // first block and the row adds both, so pointCount is 3 and the mean x is 1/3.
    auto addPoints = [&](bool column, int index) {
        for (const Vec2& cell : newCells) {
            if ((column ? cell.C : cell.R) != index) continue;
            sumX += cell.C;
            sumY += cell.R;
            ++pointCount;
        }
    };
    for (int c = 0; c < board.NumberCol(); ++c) {
        if (result.lines.HasCol(c)) addPoints(true, c);
    }
    for (int r = 0; r < board.NumberRow(); ++r) {
        if (result.lines.HasRow(r)) addPoints(false, r);
    }
    EmptyLines(board, result.lines);

    // 6-7. Points.
    result.score = Brava_GD::GetScore(result.numberLine, rules);
    // Placed blocks earn their point even when no line was cleared; a score of 40 with a 4-block
    // piece gives 44.
    result.points = engine::Saturating::Add(result.score, static_cast<int>(newCells.size()));
    if (result.score > 0) {
        if (pointCount == 0) {
            // Only lines that were full before the drop were cleared (a board
            // restored that way): start the score over the placed blocks.
            for (const Vec2& cell : newCells) {
                sumX += cell.C;
                sumY += cell.R;
                ++pointCount;
            }
        }
        // Still 0 when newCells is empty; the test avoids dividing by zero and leaves the position
        // at (0, 0).
        if (pointCount > 0) {
            result.scoreX = static_cast<float>(sumX / pointCount);
            result.scoreY = static_cast<float>(sumY / pointCount);
        }
    }
    return result;
}

// Both bounds are strict, so exactly 0.3f gives halfGray and exactly 0.1f gives nonGray.
float BoardRules::GetRandGray(float v, float nonGray, float halfGray, float fullGray) {
    if (v > 0.3f) return fullGray;
    if (v > 0.1f) return halfGray;
    return nonGray;
}

std::vector<GrayStep> BoardRules::GrayScaleOrder(const BoardMask& board, float nonGray, float halfGray,
                                                 float fullGray, RandomSource& random) {
    std::vector<Vec2> cells;
    cells.reserve(board.CellCount());
    for (int r = 0; r < board.NumberRow(); ++r) {
        for (int c = 0; c < board.NumberCol(); ++c) cells.push_back({r, c});
    }
    std::vector<GrayStep> steps;
    steps.reserve(board.Count());
    while (!cells.empty()) {
        // i indexes the list directly, so Range must exclude its upper bound.
        const int i = random.Range(0, static_cast<int>(cells.size()));
        const Vec2 cell = cells[i];
        // An empty cell uses up a Range draw but no Value draw. Filtering such cells out
        // beforehand would change the order a given random sequence produces.
        if (board.Get(cell.R, cell.C)) {
            steps.push_back({cell, GetRandGray(random.Value(), nonGray, halfGray, fullGray)});
        }
        // Erasing keeps the remaining cells in row-major order; swapping in the last cell instead
        // would make later draws pick other cells.
        cells.erase(cells.begin() + i);
    }
    return steps;
}

std::vector<Vec2> BoardRules::DeleteSomeBlock(const BoardMask& board, RandomSource& random) {
    std::vector<Vec2> blocks;
    for (int r = 0; r < board.NumberRow(); ++r) {
        for (int c = 0; c < board.NumberCol(); ++c) {
            if (board.Get(r, c)) blocks.push_back({r, c});
        }
    }
    // Multiplying before dividing matters: 9 blocks give 63 / 10 = 6, while 9 / 10 * 7 would give
    // 0. A single block gives 0, so nothing is removed.
    const int k = static_cast<int>(blocks.size()) * 7 / 10;  // floor(0.7 n), exactly
    std::vector<Vec2> removed;
    removed.reserve(k);
    for (int i = 0; i < k; ++i) {
        // k is below the block count whenever there are blocks, so the list is not empty at a
        // pick.
        const int pick = random.Range(0, static_cast<int>(blocks.size()));
        removed.push_back(blocks[pick]);
        blocks.erase(blocks.begin() + pick);
    }
    return removed;
}

}  // namespace game
