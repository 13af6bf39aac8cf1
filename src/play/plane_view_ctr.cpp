/*
 * Carries a piece from slot to board. SetPattem copies the slot's blocks, a routine grows the
 * copies toward the pointer, and Drag then moves them each frame and lets CheckGround decide which
 * cell, if any, is accepted. On release PlacePattemGround either has the model drop the piece and
 * builds new board blocks from the outcome, or sends the copies flying back to the slot. The
 * grow-in and Drag both position listBlock, so isScaling keeps Drag out meanwhile, and returning_
 * marks a flight back that must be ended before the next pick-up.
 */
#include "play/plane_view_ctr.h"

#include <cmath>

#include "game/cube_model_unit.h"
#include "game/game_listeners.h"
#include "game/game_state.h"
#include "game/grid_controller.h"
#include "game/main_game_controller.h"
#include "game/pattern_factory.h"
#include "game/rules/gd.h"
#include "game/settings_general.h"
#include "platform/engine/input.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "platform/engine/wiring_assert.h"
#include "play/ground_view.h"
#include "play/hint_controller.h"
#include "play/next_viewer_ctr.h"
#include "play/next_viewer_md.h"
#include "play/tutorial_controller.h"

namespace play {

using game::Brava_GameState;

namespace {
bool InTutorial() { return Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial; }
}  // namespace

void Brava_PlaneViewCtr::Update() {
    // Dragging comes first, so a release in this frame is judged by the cell under the current
    // pointer. With isAuto the mouse button is not read and the drop is left to a caller of
    // PlacePattemGround.
    Drag();
    if (!isAuto) CheckPlace();
}

engine::Vec2 Brava_PlaneViewCtr::GetFixedMousePos() const {
    if (isAuto) return faceMousePos;
    engine::Camera* cam = camera ? camera : engine::Camera::main();
    const engine::Vec3 mouse = engine::Input::mousePosition();
    const engine::Vec3 world = cam ? cam->ScreenToWorldPoint(mouse) : mouse;
    return {world.x, world.y + distanceTouch};
}

void Brava_PlaneViewCtr::PlaceBlocks(engine::Vec2 centre, float size) {
    // Offsets are kept in cells and scaled along with the blocks: with scale 1 and size 0.5, a
    // block one cell from the centre is placed 0.5 away.
    const float k = scale != 0 ? size / scale : 1.0f;
    for (size_t i = 0; i < listBlock.size() && i < listBlockLocalPos.size(); ++i) {
        listBlock[i]->transform().SetPosition(
            {centre.x + listBlockLocalPos[i].x * k, centre.y + listBlockLocalPos[i].y * k, 0});
        listBlock[i]->transform().SetLocalScale({size, size, size});
    }
}

void Brava_PlaneViewCtr::SetPattem(const std::vector<game::Brava_CubeModelUnit*>& listBlock0, engine::Vec3 pos,
                                   int select, float viewScale) {
    // A flight back still running ends at once: its slot shows its piece again.
    FinishReturn();
    startPos = pos;
    selected = select;
    state = State::Drag;
    groundAcepted = false;
    lastResetFillCel.reset();
    GiveBackCopies();
    if (!pattemCreater) return;
    for (const auto* src : listBlock0) {
        const engine::Vec3 p = src->transform().position();
        game::Brava_CubeModelUnit* copy = pattemCreater->CreateABlock(p, scale);
        copy->thisType = src->thisType;
        copy->indexRow = src->indexRow;
        copy->indexCol = src->indexCol;
        copy->SetLayer(game::Brava_GD::selectingLayer);
        copy->SetShadow(true);
        listBlock.push_back(copy);
        const float v = viewScale != 0 ? viewScale : 1.0f;
        // Dividing by the slot's scale turns its small offsets into cells: 0.5 at a view scale of
        // 0.5 becomes 1.
        listBlockLocalPos.push_back({(p.x - pos.x) / v, (p.y - pos.y) / v});
    }
    StopRoutine(ScaleUpAnim_);
    isScaling = true;
    ScaleUpAnim_ = StartRoutine(ScaleUpRoutine());
    // If the routine cannot start, the flag must drop, or Drag would stay blocked.
    if (!ScaleUpAnim_) isScaling = false;
    if (!InTutorial()) {
        if (hint) hint->HideAllBlock();
    }
}

engine::Routine Brava_PlaneViewCtr::ScaleUpRoutine() {
    const engine::Vec2 slot{startPos.x, startPos.y};
    float t = 0;
    while (true) {
        const float f = engine::Clamp01(duration > 0 ? t / duration : 1.0f);
        // The pointer is read again each frame, so the piece closes in on it even while it moves;
        // halfway between slot x 2 and pointer x 6 it is at 4.
        const engine::Vec2 pointer = GetFixedMousePos();
        PlaceBlocks(slot + (pointer - slot) * f, scaleSmall + (scale - scaleSmall) * f);
        if (t >= duration) break;
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    isScaling = false;
    ScaleUpAnim_ = {};
}

void Brava_PlaneViewCtr::Drag() {
    if (state != State::Drag || listBlock.empty() || isScaling) return;
    PlaceBlocks(GetFixedMousePos(), scale);
    CheckGround();
}

void Brava_PlaneViewCtr::CheckGround() {
    if (!grid || listBlock.empty()) return;
    // The first block is the anchor and one world unit is one cell, with y as the row: a block at
    // x 4.6, y 2.3 means row 2, column 5.
    const engine::Vec3 first = listBlock.front()->transform().position();
    // Halves round to the even integer (the default rounding mode).
    const game::Vec2 cell{static_cast<int>(std::nearbyint(first.y)), static_cast<int>(std::nearbyint(first.x))};
    const bool valid = InTutorial() ? cell == cellTutAcepted : !grid->InvalidPoint(listBlock, cell.R, cell.C);
    if (valid) {
        groundAcepted = true;
        cellAcepted = cell;
        if (groundView) groundView->SetPattem(listBlock, cell.R, cell.C);
        // The full-line preview is redone only when the cell changes; moving to a cell that is not
        // accepted clears lastResetFillCel, so coming back runs it again.
        if (!lastResetFillCel || !(*lastResetFillCel == cell)) {
            for (auto* b : listBlock) b->SetSprite(1);
            grid->TurnOffAllFillLine();
            grid->CheckGridFillTest(listBlock, cell.R, cell.C);
            lastResetFillCel = cell;
        }
        return;
    }
    groundAcepted = false;
    grid->TurnOffAllFillLine();
    if (groundView) groundView->HideAllBlock();
    lastResetFillCel.reset();
    for (auto* b : listBlock)
        if (b->ID != 1) b->SetSprite(1);
}

void Brava_PlaneViewCtr::CheckPlace() {
    if (state == State::Drag && engine::Input::GetMouseButtonUp(0)) PlacePattemGround();
}

void Brava_PlaneViewCtr::PlacePattemGround() {
    if (state != State::Drag) return;
    // A drop onto a cell that holds a block is never written (the tutorial
    // accepts its cell whatever the board holds): it flies back instead.
    // A release while the game is not running (the back key opened the pause
    // screen mid-drag) never changes the board either.
    const bool running = Brava_GameState::state == Brava_GameState::State::Ingame;
    // A release while the piece is still growing counts as a failed drop, because CheckGround has
    // not yet accepted a cell for it.
    const bool fits = running && grid && groundAcepted && !isScaling &&
                      !grid->InvalidPoint(listBlock, cellAcepted.R, cellAcepted.C);
    if (fits) {
        SuccessfulDrop();
    } else {
        FailedDrop();
    }
    if (groundView) groundView->HideAllBlock();
    if (nextViewerCtr) nextViewerCtr->CheckHelp();
    // A flight back may still be running; returning_ tracks it, so the next piece can be picked up
    // meanwhile.
    state = State::Free;
}

void Brava_PlaneViewCtr::FailedDrop() {
    timeCheck = duration * 0.5f;
    StopRoutine(ScaleUpAnim_);
    ScaleUpAnim_ = {};
    isScaling = false;
    if (grid) grid->TurnOffAllFillLine();
    lastResetFillCel.reset();
    for (auto* b : listBlock)
        if (b->ID != 1) b->SetSprite(1);
    const engine::Vec2 from = GetFixedMousePos();
    // Set before the routine starts, because FinishReturn does nothing without it. If the routine
    // cannot start, FinishReturn runs at once, or the slot's own blocks would stay out of sight.
    returning_ = true;
    returnSlot_ = selected;
    returnAnim_ = StartRoutine(ReturnRoutine(from));
    if (!returnAnim_) FinishReturn();
    game::Brava_GameListeners::Sound().PlaySound(game::TypeAudio::SoundPutFall);
    if (InTutorial()) {
        if (tutorial) tutorial->StartFinger();
    }
}

engine::Routine Brava_PlaneViewCtr::ReturnRoutine(engine::Vec2 from) {
    const engine::Vec2 slot{startPos.x, startPos.y};
    float t = 0;
    while (t < timeCheck) {
        const float f = engine::Clamp01(t / timeCheck);
        PlaceBlocks(from + (slot - from) * f, scale + (scaleSmall - scale) * f);
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    PlaceBlocks(slot, scaleSmall);
    // The handle is cleared first so that FinishReturn does not stop the routine it is called
    // from.
    returnAnim_ = {};
    FinishReturn();
}

// Reached from the end of the flight, from a flight that could not start and from the next
// pick-up; the flag lets the first call do the work and later ones return.
void Brava_PlaneViewCtr::FinishReturn() {
    if (!returning_) return;
    returning_ = false;
    StopRoutine(returnAnim_);
    returnAnim_ = {};
    GiveBackCopies();
    if (nextViewerCtr && returnSlot_ >= 0 && returnSlot_ < 3) {
        if (auto* view = nextViewerCtr->listView[static_cast<size_t>(returnSlot_)]) view->ShowAllBlock();
    }
    returnSlot_ = -1;
}

void Brava_PlaneViewCtr::SuccessfulDrop() {
    timeCheck = 0;
    // The model decides the whole drop first.
    game::GameModel& model = grid->model;
    // A tutorial drop neither refills nor ends the game.
    model.SetDealing(!InTutorial());
    // The refill reads the game counters too; a resumed game has dealt
    // nothing yet, so they are given here, not only at the game's first deal.
    model.SetGameCounters(game::Brava_SettingsGeneral::GetTimePlay(), game::Brava_MainGameController::RunTimePlay());
    const Brava_NextViewerMd* slotView =
        nextViewerCtr && selected >= 0 && selected < 3 ? nextViewerCtr->listView[static_cast<size_t>(selected)] : nullptr;
    // Taken before the views change: emptying the slot later resets rotateTime, and a refill can
    // change myType. It is kept as lastPlaced_ only once the model has accepted the drop.
    const Placed placing{selected, slotView ? static_cast<int>(slotView->myType) : 0, slotView ? slotView->rotateTime : 0,
                         cellAcepted};
    const game::DropOutcome outcome = model.Drop(selected, cellAcepted);
    if (!outcome.placed) {
        // The slot's piece and the held one disagree: nothing was written.
        FailedDrop();
        return;
    }
    lastPlaced_ = placing;
    if (outcome.cellCount > 0) lastPlaced_.anchor = outcome.cells[0];

    // Then the views: new board blocks slide from the dragged ones to the
    // cells the model gave them, in the piece's block order.
    const game::Vec2 anchorCell = cellAcepted;
    const engine::Vec3 first = listBlock.front()->transform().position();
    const engine::Vec3 target{static_cast<float>(anchorCell.C), static_cast<float>(anchorCell.R), 0};
    // The slide time is distance over speed: from (4.6, 2.3) to (5, 2) is 0.5, so a speed of 10
    // gives T = 0.05. A speed of zero gives T = 0.
    const float d = engine::Vec3::Distance(first, target);
    const float T = speedMoveDrop > 0 ? d / speedMoveDrop : 0.0f;
    BP_ASSERT(static_cast<int>(listBlock.size()) == outcome.cellCount,
              "the held piece has another cell count than the placed one");
    std::vector<game::Brava_CubeModelUnit*> newBlocks;
    newBlocks.reserve(listBlock.size());
    for (size_t i = 0; i < listBlock.size() && i < static_cast<size_t>(outcome.cellCount); ++i) {
        const game::Brava_CubeModelUnit* dragged = listBlock[i];
        game::Brava_CubeModelUnit* b = pattemCreater->CreateABlock(dragged->transform().position(), scale);
        b->thisType = dragged->thisType;
        b->row = outcome.cells[i].R;
        b->col = outcome.cells[i].C;
        b->indexRow = dragged->indexRow;
        b->indexCol = dragged->indexCol;
        grid->SetView(b->row, b->col, b);
        b->StartDrop(T);
        b->SetShadow(false);
        newBlocks.push_back(b);
    }
    // The copies go back at once (timeCheck 0); the new blocks took their place.
    GiveBackCopies();
    lastResetFillCel.reset();

    bool isCollect = false;
    // Runs once the new blocks are registered with the grid; if it sets isCollect, the stop sound
    // at the end is left out.
    grid->CheckGrid(outcome, newBlocks, T, isCollect);
    if (InTutorial()) {
        // The tutorial's own next board; no refill, no end test.
        if (nextViewerCtr) nextViewerCtr->EmptySlot(outcome.slot);
        if (tutorial) tutorial->Next();
        if (hint) hint->HideAllBlock();
    } else if (nextViewerCtr) {
        nextViewerCtr->ShowDrop(outcome);
    }
    if (!isCollect) game::Brava_GameListeners::Sound().PlaySound(game::TypeAudio::SoundStop);
}

// Unlike FinishReturn, this does not show the slot's blocks again. The routines are stopped before
// the copies go back, so neither can move blocks afterwards.
void Brava_PlaneViewCtr::SetAllBlock() {
    // The board and tray are being emptied: a flight back just ends.
    returning_ = false;
    returnSlot_ = -1;
    StopRoutine(returnAnim_);
    returnAnim_ = {};
    StopRoutine(ScaleUpAnim_);
    ScaleUpAnim_ = {};
    isScaling = false;
    state = State::Free;
    GiveBackCopies();
}

void Brava_PlaneViewCtr::GiveBackCopies() {
    // The layer is reset before the blocks go back, so a reused one does not keep the dragging
    // layer.
    for (auto* b : listBlock) b->SetLayer(game::Brava_GD::freeLayer);
    if (pattemCreater) pattemCreater->SetCubes(listBlock);
    listBlock.clear();
    listBlockLocalPos.clear();
}

}  // namespace play
