/*
 * Keeps the block pictures in grid_ in step with the cells the model counts as filled. SetAt
 * changes both sides, SetView the picture alone. Questions about placing a piece go to the board
 * rules with a mask of the board, helped by a small cache of prepared pieces. After a drop,
 * CheckGrid takes an outcome the model has already settled, detaches the cleared blocks at once
 * and lets routines play their vanishing. Preload must run first, because At and SetAt do nothing
 * on an empty grid.
 */
#include "game/grid_controller.h"

#include <algorithm>

#include "game/cube_model_unit.h"
#include "game/game_listeners.h"
#include "game/pattern_factory.h"
#include "game/play_side.h"
#include "game/game_state.h"
#include "game/rules/board_rules.h"
#include "game/rules/continue_text.h"
#include "game/settings_general.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "game/rules/placement_rule.h"
#include "game/rules/random_source.h"
#include "platform/engine/game_object.h"

namespace game {

void Brava_GridController::Preload() {
    grid_.assign(static_cast<size_t>(numberRow * numberCol), nullptr);
    model.SetBoardSize(numberRow, numberCol);
    listFill.clear();
}

Brava_CubeModelUnit* Brava_GridController::At(int row, int col) const {
    if (row < 0 || col < 0 || row >= numberRow || col >= numberCol || grid_.empty()) return nullptr;
    // Cells are stored row by row from row 0: with 10 columns, row 2 and col 3 is entry 23.
    return grid_[static_cast<size_t>(row * numberCol + col)];
}

void Brava_GridController::SetAt(int row, int col, Brava_CubeModelUnit* block) {
    if (row < 0 || col < 0 || row >= numberRow || col >= numberCol || grid_.empty()) return;
    grid_[static_cast<size_t>(row * numberCol + col)] = block;
    model.SetCell(row, col, block != nullptr);
}

// Changes the picture only, for cells the model has emptied itself, such as those of a cleared
// line.
void Brava_GridController::SetView(int row, int col, Brava_CubeModelUnit* block) {
    if (row < 0 || col < 0 || row >= numberRow || col >= numberCol || grid_.empty()) return;
    grid_[static_cast<size_t>(row * numberCol + col)] = block;
}

PieceCells Brava_GridController::Cells(const std::vector<Brava_CubeModelUnit*>& listUnit) {
    PieceCells cells;
    for (const auto* unit : listUnit) {
        if (cells.Size() >= PieceCells::kMaxCells) break;
        cells.Add({unit->indexRow, unit->indexCol});
    }
    return cells;
}

const Brava_GridController::PreparedPiece& Brava_GridController::Prepared(
    const std::vector<Brava_CubeModelUnit*>& listUnit, const BoardMask& board) const {
    const PieceCells cells = Cells(listUnit);
    // The key is the piece's shape and the board size, not what the board holds, so an entry stays
    // valid as blocks come and go.
    for (const auto& p : prepared_) {
        if (p && p->cells == cells && p->mask.numberRow == board.NumberRow() && p->mask.numberCol == board.NumberCol())
            return *p;
    }
    auto& slot = prepared_[nextPrepared_];
    // Slots are reused in turn: with three of them the index goes 0, 1, 2, 0. A reference returned
    // earlier may then show another piece, so it must be used before further lookups.
    nextPrepared_ = (nextPrepared_ + 1) % prepared_.size();
    slot.emplace();
    slot->cells = cells;
    slot->mask = PlacementMask::Build(cells, board.NumberRow(), board.NumberCol());
    if (AnchorTable::Supports(board.NumberRow(), board.NumberCol())) slot->anchors.emplace(slot->mask);
    return *slot;
}

bool Brava_GridController::InvalidPoint(const std::vector<Brava_CubeModelUnit*>& listUnit, int row, int col) const {
    if (listUnit.empty()) return true;
    const BoardMask board = Mask();
    const PreparedPiece& piece = Prepared(listUnit, board);
    if (piece.anchors) return piece.anchors->Invalid(BlockedCells::Of(board), row, col);
    return BoardRules::InvalidPoint(board, piece.cells, row, col);
}

bool Brava_GridController::InvalidPlacePattem(const std::vector<Brava_CubeModelUnit*>& listUnit) const {
    if (listUnit.empty()) return true;
    const BoardMask board = Mask();
    return BoardRules::InvalidPlacePattem(board, Prepared(listUnit, board).mask);
}

bool Brava_GridController::ValidPlaceMoreThanOne(const std::vector<Brava_CubeModelUnit*>& listUnit) const {
    if (listUnit.empty()) return false;
    const BoardMask board = Mask();
    return BoardRules::ValidPlaceMoreThanOne(board, Prepared(listUnit, board).mask);
}

engine::Vec2 Brava_GridController::PosValidPattem(const std::vector<Brava_CubeModelUnit*>& listUnit) const {
    const Vec2 cell = GetPlacePattem(listUnit);
    // Row and column swap places here: R 2, C 5 becomes x 5, y 2.
    return {static_cast<float>(cell.C), static_cast<float>(cell.R)};
}

Vec2 Brava_GridController::GetPlacePattem(const std::vector<Brava_CubeModelUnit*>& listUnit) const {
    // (0, 0) is also a real cell, so the answer alone does not show that there was no piece;
    // InvalidPlacePattem does.
    if (listUnit.empty()) return {0, 0};
    const BoardMask board = Mask();
    return BoardRules::GetPlacePattem(board, Prepared(listUnit, board).mask);
}

void Brava_GridController::CheckGridFillTest(const std::vector<Brava_CubeModelUnit*>& listUnit, int mainRow,
                                             int mainCol) {
    if (listUnit.empty()) return;
    const LineSet lines = BoardRules::CheckGridFillTest(Mask(), Cells(listUnit), mainRow, mainCol);
    if (lines.Empty()) return;
    // The first unit is the reference for every target cell, so the order of listUnit matters.
    const Vec2 anchor{listUnit.front()->indexRow, listUnit.front()->indexCol};
    auto target = [&](const Brava_CubeModelUnit* u) {
        return PlacementRule::Target({mainRow, mainCol}, {u->indexRow, u->indexCol}, anchor);
    };
    // Columns first, then rows, as the board counts them.
    for (int c = 0; c < numberCol; ++c) {
        if (!lines.HasCol(c)) continue;
        for (int r = 0; r < numberRow; ++r) {
            if (auto* b = At(r, c)) {
                // A block where a full column and row cross is noted twice, which merely resets
                // its sprite twice later. The piece's own units are not noted, so
                // TurnOffAllFillLine does not reset them.
                listFill.push_back({b->row, b->col});
                b->SetSprite(0);
            }
        }
        for (auto* u : listUnit)
            if (target(u).C == c) u->SetSprite(0);
    }
    for (int r = 0; r < numberRow; ++r) {
        if (!lines.HasRow(r)) continue;
        for (int c = 0; c < numberCol; ++c) {
            if (auto* b = At(r, c)) {
                listFill.push_back({b->row, b->col});
                b->SetSprite(0);
            }
        }
        for (auto* u : listUnit)
            if (target(u).R == r) u->SetSprite(0);
    }
}

void Brava_GridController::TurnOffAllFillLine() {
    // Cells are noted rather than pointers, so a block that has gone since is simply skipped.
    for (const fillData& f : listFill)
        if (auto* b = At(f.cubeRow, f.cubeCol)) b->SetSprite(1);
    listFill.clear();
}

void Brava_GridController::CheckGrid(const DropOutcome& outcome, const std::vector<Brava_CubeModelUnit*>& newCubeUnit,
                                     float timeWait, bool& isCollect) {
    // The model has emptied the lines; their pictures go in removal order.
    if (outcome.lineCount > 0) {
        // Set before any line is deleted, because DeleteList reads the start frame to know which
        // clear it belongs to.
        lastRemoval_.startFrame = engine::Time::frameCount();
        lastRemoval_.special = outcome.special;
        lastRemoval_.steps.clear();
    }
    for (const ClearedLine& line : outcome.Lines()) {
        // The new units must already carry their board row and col, as these are compared with the
        // line's index.
        for (auto* u : newCubeUnit)
            if ((line.column ? u->col : u->row) == line.index) u->SetSprite(0);
        if (line.column) {
            deleteCol(line.index, timeWait, outcome.special);
        } else {
            deleteRow(line.index, timeWait, outcome.special);
        }
    }

    if (outcome.special) {
        Brava_GameListeners::Sound().PlaySound(TypeAudio::SounCollect2);
    } else if (outcome.lineCount > 0) {
        Brava_GameListeners::Sound().PlaySound(TypeAudio::SounCollect1);
    }
    if (outcome.score > 0) {
        // Only ever set to true here, so the caller has to start it at false.
        isCollect = true;
        ClearListFill();
        Brava_GameListeners::LineClear().OnClearScore(outcome.scoreX, outcome.scoreY, outcome.score,
                                                      outcome.lineCount);
    }
    // Outside the branches, so a drop that clears nothing still reports its points.
    Brava_GameListeners::Score().OnPoints(outcome.points);
}

void Brava_GridController::deleteCol(int c, float timeWait, bool special) {
    std::vector<Brava_CubeModelUnit*> list;
    for (int r = 0; r < numberRow; ++r) {
        if (auto* b = At(r, c)) {
            list.push_back(b);
            // Emptying the cell at once keeps a crossing block from being taken twice: after
            // column 3 is deleted, a full row on a board 10 wide finds only 9 blocks.
            SetView(r, c, nullptr);
        }
    }
    if (!list.empty()) StartRoutine(DeleteList(std::move(list), special));
}

void Brava_GridController::deleteRow(int r, float timeWait, bool special) {
    std::vector<Brava_CubeModelUnit*> list;
    for (int c = 0; c < numberCol; ++c) {
        if (auto* b = At(r, c)) {
            list.push_back(b);
            SetView(r, c, nullptr);
        }
    }
    if (!list.empty()) StartRoutine(DeleteList(std::move(list), special));
}

// The list is taken by value because the routine outlives the call that started it.
engine::Routine Brava_GridController::DeleteList(std::vector<Brava_CubeModelUnit*> list, bool special) {
    const int64_t startFrame = lastRemoval_.startFrame;
    co_await engine::Wait(waitDelete);
    // With waitPerUnit 0.04 a special clear steps every 0.05 seconds, and the first block also
    // waits one step after waitDelete.
    const float perUnit = special ? waitPerUnit * 1.25f : waitPerUnit;
    for (auto* block : list) {
        co_await engine::Wait(perUnit);
        NoteRemoval(*block, startFrame);
        // Effect runs on its own and returns the block to the pool, so this loop does not wait for
        // it to finish.
        block->Effect(special);
        Brava_GameListeners::LineClear().OnBlockCleared(static_cast<float>(block->col), static_cast<float>(block->row),
                                                        special);
    }
}

void Brava_GridController::NoteRemoval(const Brava_CubeModelUnit& block, int64_t startFrame) {
    // A slower clear still running from an earlier drop is not the last clear.
    if (startFrame != lastRemoval_.startFrame) return;
    lastRemoval_.steps.push_back({block.row, block.col, engine::Time::frameCount()});
}

void Brava_GridController::SetAllBlock() {
    // A grey-out still spreading would otherwise reach blocks that the next game puts in the same
    // cells.
    StopRoutine(grayRoutine_);
    grayRoutine_ = {};
    // Blocks already vanishing have left grid_, so they are not given to the pool here as well as
    // by their own effect.
    for (auto& cell : grid_) {
        if (!cell) continue;
        if (pattemCreater) pattemCreater->SetCube(cell);
        cell = nullptr;
    }
    model.ClearBoard();
    listFill.clear();
    Brava_GameListeners::Session().OnBoardEmptied();
}

void Brava_GridController::DeleteSomeBlock() {
    GlobalRandomSource random;
    const std::vector<Vec2> cells = BoardRules::DeleteSomeBlock(Mask(), random);
    std::vector<Brava_CubeModelUnit*> removed;
    for (const Vec2& cell : cells) {
        if (auto* b = At(cell.R, cell.C)) {
            removed.push_back(b);
            // Model and picture are emptied now, so the cells are free while ThinOut still plays.
            SetAt(cell.R, cell.C, nullptr);
        }
    }
    if (!removed.empty()) StartRoutine(ThinOut(std::move(removed)));
}

engine::Routine Brava_GridController::ThinOut(std::vector<Brava_CubeModelUnit*> list) {
    for (auto* block : list) {
        block->Effect(false);
        co_await engine::Wait(0.03f);
    }
}

void Brava_GridController::GrayScaleMap(bool isGrayIn) {
    // Stopped first, or a grey-out still spreading would go on darkening blocks after the fade
    // back began.
    StopRoutine(grayRoutine_);
    grayRoutine_ = {};
    if (isGrayIn) {
        grayRoutine_ = StartRoutine(StartGrayScale());
        return;
    }
    for (auto* b : grid_)
        if (b) b->GrayBlock(false, durationGray);
}

engine::Routine Brava_GridController::StartGrayScale() {
    GlobalRandomSource random;
    // The order is fixed once from the board as it is now; a cell emptied meanwhile is skipped
    // without a pause.
    const std::vector<GrayStep> steps = BoardRules::GrayScaleOrder(Mask(), nonGray, halfGray, fullGray, random);
    for (const GrayStep& step : steps) {
        if (auto* b = At(step.cell.R, step.cell.C)) {
            // Set before GrayBlock, whose routine reads it, and kept for the fade back.
            b->targetGray = step.gray;
            b->GrayBlock(true, durationGray);
            co_await engine::Wait(waitUnit);
        }
    }
    grayRoutine_ = {};
}

// Does not return a block already in the cell to the pool, so callers check that it is empty
// first.
void Brava_GridController::PlaceNewBlock(int row, int col) {
    if (!pattemCreater) return;
    Brava_CubeModelUnit* b =
        pattemCreater->CreateABlock({static_cast<float>(col), static_cast<float>(row), 0}, 1.0f);
    b->row = row;
    b->col = col;
    b->SetSprite(1);
    SetAt(row, col, b);
}

void Brava_GridController::SaveData() {
    // The flag follows the text, so it is not raised before there is something to load.
    Brava_SettingsGeneral::SetContinueData(model.EncodeContinue());
    Brava_SettingsGeneral::SetContinue(1);
}

void Brava_GridController::OnApplicationPause(bool paused) {
    if (!paused) return;
    const auto state = Brava_GameState::state;
    // The home panel is only ever opened over a running game (from Pause),
    // and leaving it goes back to that board: it is saved as in Pause.
    if (state != Brava_GameState::State::Ingame && state != Brava_GameState::State::Pause &&
        state != Brava_GameState::State::Home)
        return;
    if (model.IsEmptyAll()) {
        engine::Log::Info("dont save");
        return;
    }
    SaveData();
}

bool Brava_GridController::LoadDataSave() {
    const std::string text = Brava_SettingsGeneral::GetContinueData();
    Brava_SettingsGeneral::SetContinue(0);
    if (text.empty()) return false;
    // Cleared before reading, so a text that cannot be read is not tried again.
    Brava_SettingsGeneral::SetContinueData("");
    // The model is filled first and the pictures are then built from it; on failure no block is
    // created and the caller gets false.
    if (!model.LoadContinue(text)) {
        engine::Log::Info("saved game discarded: the continue text does not fit this board");
        return false;
    }
    for (int r = 0; r < numberRow; ++r) {
        for (int c = 0; c < numberCol; ++c) {
            if (At(r, c)) {
                model.SetCell(r, c, true);  // a block already shown stays
            } else if (model.Board().Get(r, c)) {
                PlaceNewBlock(r, c);
            }
        }
    }
    Brava_GameListeners::Score().OnScoreContinued(model.Score());
    if (playSide) playSide->ShowModelTray();
    return true;
}

std::vector<std::string> Brava_GridController::RowsTopFirst() const {
    std::vector<std::string> rows;
    // Row 0 is the bottom of the board, so it comes last. The pictures are read here, not the
    // model.
    for (int r = numberRow - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < numberCol; ++c) line += At(r, c) ? '1' : '0';
        rows.push_back(std::move(line));
    }
    return rows;
}

bool Brava_GridController::SetRowsTopFirst(const std::vector<std::string>& rows) {
    // The whole input is checked before anything changes, so a refused layout leaves the board as
    // it was.
    if (static_cast<int>(rows.size()) != numberRow) return false;
    for (const auto& line : rows) {
        if (static_cast<int>(line.size()) != numberCol) return false;
        if (line.find_first_not_of("01") != std::string::npos) return false;
    }
    TurnOffAllFillLine();
    for (int i = 0; i < numberRow; ++i) {
        // The first string is the top row: with 10 rows, i = 0 gives r = 9.
        const int r = numberRow - 1 - i;
        for (int c = 0; c < numberCol; ++c) {
            const bool want = rows[static_cast<size_t>(i)][static_cast<size_t>(c)] == '1';
            Brava_CubeModelUnit* have = At(r, c);
            if (want && !have) PlaceNewBlock(r, c);
            if (!want && have) {
                if (pattemCreater) pattemCreater->SetCube(have);
                SetAt(r, c, nullptr);
            }
        }
    }
    return true;
}

}  // namespace game
