#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/anchor_table.h"
#include "game/rules/board_mask.h"
#include "game/rules/drop_outcome.h"
#include "game/rules/game_model.h"
#include "game/rules/piece_cells.h"
#include "game/rules/placement_mask.h"
#include "game/rules/vec2.h"
#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/routine.h"

namespace game {

class Brava_CubeModelUnit;
class Brava_PatternFactory;
class Brava_PlaySide;

// The order in which the blocks of the last clear began to vanish.
struct RemovalRecord {
    struct Step {
        int row = 0, col = 0;
        int64_t frame = 0;
    };
    int64_t startFrame = -1;  // the frame of the drop; -1 before any clear
    bool special = false;
    std::vector<Step> steps;
};

// A board cell shown in the line preview, so it can be restored.
struct fillData {
    int cubeRow = 0;
    int cubeCol = 0;
};

// The board: it holds the game (`model`: board, tray, score) and shows its
// board as block objects; it answers placement questions, previews lines,
// animates the clears the model decided, greys out, and saves and restores
// the unfinished game.
class Brava_GridController : public engine::Component {
public:
    int numberCol = 10;
    int numberRow = 10;
    float waitDelete = 0.05f;
    float waitPerUnit = 0.02f;
    float durationGray = 0.25f;
    float nonGray = 0.0f;
    float halfGray = 0.5f;
    float fullGray = 1.0f;
    float waitUnit = 0.01f;

    std::vector<fillData> listFill;
    Brava_PatternFactory* pattemCreater = nullptr;
    // The tray that shows a resumed game's pieces; set by the scene builder.
    Brava_PlaySide* playSide = nullptr;
    // The game as a value; every board write goes through it.
    GameModel model;

    // Creates the board (the model's board too) and fetches the pool from the hub.
    void Preload();

    // Block of a cell, or nullptr (also outside the board).
    Brava_CubeModelUnit* At(int row, int col) const;
    // Puts a block into a cell (nullptr empties it), in the model too.
    void SetAt(int row, int col, Brava_CubeModelUnit* block);
    // Shows a block in a cell the model has already decided on.
    void SetView(int row, int col, Brava_CubeModelUnit* block);
    // The occupancy the rules work on: the model's board.
    const BoardMask& Mask() const { return model.Board(); }
    static PieceCells Cells(const std::vector<Brava_CubeModelUnit*>& listUnit);

    // Placement queries; the piece's first block is the anchor.
    bool InvalidPoint(const std::vector<Brava_CubeModelUnit*>& listUnit, int row, int col) const;
    bool InvalidPlacePattem(const std::vector<Brava_CubeModelUnit*>& listUnit) const;
    bool ValidPlaceMoreThanOne(const std::vector<Brava_CubeModelUnit*>& listUnit) const;
    engine::Vec2 PosValidPattem(const std::vector<Brava_CubeModelUnit*>& listUnit) const;
    Vec2 GetPlacePattem(const std::vector<Brava_CubeModelUnit*>& listUnit) const;

    // Line preview.
    void CheckGridFillTest(const std::vector<Brava_CubeModelUnit*>& listUnit, int mainRow, int mainCol);
    void TurnOffAllFillLine();
    void ClearListFill() { listFill.clear(); }

    // Shows a drop the model made, whose new blocks (in the piece's order)
    // are already shown on their cells: the cleared lines vanish in removal
    // order, the clear sound, the floating score and the points.
    void CheckGrid(const DropOutcome& outcome, const std::vector<Brava_CubeModelUnit*>& newCubeUnit, float timeWait,
                   bool& isCollect);

    // Empties the whole board (new game after a loss or a restart).
    void SetAllBlock();
    // Removes 70 % of the blocks at random.
    void DeleteSomeBlock();
    // Board grey fade at game over (or back).
    void GrayScaleMap(bool isGrayIn);
    // Restores the saved unfinished game; false when there was none or the
    // saved text could not be read (the game then starts fresh).
    bool LoadDataSave();
    // Writes the unfinished game (board, score, tray) as the continue text.
    void SaveData();

    void OnApplicationPause(bool paused) override;

    const RemovalRecord& lastRemoval() const { return lastRemoval_; }

    // Rows top first as strings of 0/1 (dump and developer tools).
    std::vector<std::string> RowsTopFirst() const;
    // Sets every cell from rows top first; false when the size does not fit.
    bool SetRowsTopFirst(const std::vector<std::string>& rows);

private:
    void deleteCol(int c, float timeWait, bool special);
    void deleteRow(int r, float timeWait, bool special);
    engine::Routine DeleteList(std::vector<Brava_CubeModelUnit*> list, bool special);
    void NoteRemoval(const Brava_CubeModelUnit& block, int64_t startFrame);
    engine::Routine ThinOut(std::vector<Brava_CubeModelUnit*> list);
    engine::Routine StartGrayScale();
    void PlaceNewBlock(int row, int col);

    // A piece's masks for the board's size, kept for the next questions
    // about the same piece (the dragged piece is asked every frame).
    struct PreparedPiece {
        PieceCells cells;
        PlacementMask mask;
        std::optional<AnchorTable> anchors;  // boards with a bit beyond them
    };
    const PreparedPiece& Prepared(const std::vector<Brava_CubeModelUnit*>& listUnit, const BoardMask& board) const;

    std::vector<Brava_CubeModelUnit*> grid_;  // grid[row, col] at row * numberCol + col
    mutable std::array<std::optional<PreparedPiece>, 4> prepared_;
    mutable size_t nextPrepared_ = 0;
    engine::RoutineHandle grayRoutine_;
    RemovalRecord lastRemoval_;
};

}  // namespace game
