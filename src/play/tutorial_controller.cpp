/*
 * Runs the tutorial as a chain of five prepared drops. Show resets the state and calls Next, and
 * further calls of Next move one step on, wait for the board to settle and open the next map. A
 * map adds its blocks to the grid, then OpenMap puts the matching piece in a slot, tells the drag
 * view the target cell, shows the hint and starts the finger loop. After the fifth drop Finish
 * stops the finger and has the tray deal new pieces. The grid, tray, drag view, hint and finger
 * must have been set beforehand, which the asserts check.
 */
#include "play/tutorial_controller.h"

#include "game/best_score.h"
#include "game/cube_model_unit.h"
#include "game/game_listeners.h"
#include "game/game_state.h"
#include "game/grid_controller.h"
#include "game/pattern_factory.h"
#include "game/screen_flow.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/wiring_assert.h"
#include "play/hint_controller.h"
#include "play/next_viewer_ctr.h"
#include "play/next_viewer_md.h"
#include "play/plane_view_ctr.h"

namespace play {

using game::Brava_GameState;
using game::Types;

namespace {
constexpr const char* kNoGrid = "Brava_TutorialController needs its grid set by the scene builder";
}  // namespace

void Brava_TutorialController::RequireFinger() const {
    BP_ASSERT(finger, "Brava_TutorialController needs its finger set by the scene builder");
}

// The range test keeps a value outside the enum from reading past the table; it is named "Step0"
// instead.
const char* Brava_TutorialController::StateName(State s) {
    static const char* names[] = {"Step0", "Step1", "Step2", "Step3", "Step4", "Step5", "Step6"};
    const int i = static_cast<int>(s);
    return i >= 0 && i <= 6 ? names[i] : "Step0";
}

// Does nothing outside tutorial play. In a tutorial it must run before Show, since the finger loop
// reads the two scales set here.
void Brava_TutorialController::Preload() {
    if (Brava_GameState::typePlay != Brava_GameState::TypePlay::Tutorial) return;
    RequireFinger();
    finger->SetActive(false);
    normalScale = {0.8f, 0.8f, 1};
    smallScale = {0.66f, 0.66f, 1};
}

// Starting from Step0 makes Next open the first map at once, without a pause.
void Brava_TutorialController::Show() {
    state = State::Step0;
    RequireFinger();
    finger->SetActive(false);
    Next();
}

// Advances the state before the pause, so while After waits, `state` already names the coming
// step. In Step6 a further call does nothing.
void Brava_TutorialController::Next() {
    switch (state) {
        case State::Step0:
            state = State::Step1;
            OpenMap1();
            break;
        case State::Step1:
            state = State::Step2;
            step_ = StartRoutine(After(1.4f, 2));
            break;
        case State::Step2:
            state = State::Step3;
            step_ = StartRoutine(After(1.4f, 3));
            break;
        case State::Step3:
            state = State::Step4;
            step_ = StartRoutine(After(0.3f, 4));
            // Shorter than the 1.4 s of other steps: the drops of steps 3 and 4 go to the sides of
            // map 3 and leave its middle open, so no line is complete and nothing has to vanish.
            break;
        case State::Step4:
            state = State::Step5;
            step_ = StartRoutine(After(0.3f, 5));
            break;
        case State::Step5:
            state = State::Step6;
            step_ = StartRoutine(After(1.4f, 6));
            break;
        case State::Step6:
            break;
    }
}

engine::Routine Brava_TutorialController::After(float seconds, int map) {
    // Time for the lines of the previous drop to vanish.
    co_await engine::Wait(seconds);
    switch (map) {
        case 2: OpenMap2(); break;
        case 3: OpenMap3(); break;
        case 4: OpenMap4(); break;
        case 5: OpenMap5(); break;
        // Step6 passes 6, which has no map and ends the tutorial.
        default: Finish(); break;
    }
}

void Brava_TutorialController::AddBlock(int row, int col) {
    BP_ASSERT(grid, kNoGrid);
    BP_ASSERT(pattemCreater, "Brava_TutorialController needs its pattemCreater set by the scene builder");
    // The test comes before CreateABlock, so an occupied cell doesn't take a block from the
    // factory that would then have no place.
    if (grid->At(row, col)) return;  // never two blocks in one cell
    game::Brava_CubeModelUnit* b =
        pattemCreater->CreateABlock({static_cast<float>(col), static_cast<float>(row), 0}, 1.0f);
    // The block's own row and col have to agree with its place in the grid, so both are set
    // together. World x is the column and y the row.
    b->row = row;
    b->col = col;
    grid->SetAt(row, col, b);
}

void Brava_TutorialController::LoadMap1() {
    BP_ASSERT(grid, kNoGrid);
    // Fills columns 2 to 4 except in row 3. The gap (3, 2) to (3, 4) is what the piece has to
    // close, and closing it completes three columns at once.
    for (int c = 2; c <= 4; ++c)
        for (int r = 0; r < grid->numberRow; ++r)
            if (r != 3) AddBlock(r, c);
}

void Brava_TutorialController::LoadMap2() {
    BP_ASSERT(grid, kNoGrid);
    // Fills rows 3 to 6 except in column 4, leaving a gap four cells high whose filling completes
    // four rows.
    for (int r = 3; r <= 6; ++r)
        for (int c = 0; c < grid->numberCol; ++c)
            if (c != 4) AddBlock(r, c);
}

void Brava_TutorialController::LoadMap3() {
    BP_ASSERT(grid, kNoGrid);
    // Together the two loops leave a cross-shaped board: row 4 is open from end to end and so is
    // the middle square of rows and columns 3 to 5. Maps 3, 4 and 5 fill this one layout piece by
    // piece.
    for (int r : {3, 5})
        for (int c = 0; c < grid->numberCol; ++c)
            if (c < 3 || c > 5) AddBlock(r, c);
    for (int c = 3; c <= 5; ++c)
        for (int r = 0; r < grid->numberRow; ++r)
            if (r < 3 || r > 5) AddBlock(r, c);
}

void Brava_TutorialController::OpenMap1() {
    LoadMap1();
    // The anchor is (row, col) but the finger target is world (x, y). Here (3, 3) is the middle of
    // the gap in columns 2 to 4.
    OpenMap(1, Types::I1, 0, {3, 2}, {3, 3, 0});
}
void Brava_TutorialController::OpenMap2() {
    LoadMap2();
    // The gap covers rows 3 to 6, so its middle is y = (3 + 6) / 2 = 4.5, while the anchor is the
    // top cell (6, 4).
    OpenMap(1, Types::I2, 1, {6, 4}, {4, 4.5f, 0});
}
void Brava_TutorialController::OpenMap3() {
    LoadMap3();
    OpenMap(0, Types::I1, 0, {4, 0}, {1, 4, 0});
}
// Loads no blocks, because the board still holds map 3 and the previous drop. The open cells of
// row 4 right of the middle are columns 6 to 9, centred at x = 7.5.
void Brava_TutorialController::OpenMap4() { OpenMap(2, Types::I2, 0, {4, 6}, {7.5f, 4, 0}); }
// Fills the middle square from its lower left cell (3, 3), which completes rows 3 to 5 and columns
// 3 to 5 together.
void Brava_TutorialController::OpenMap5() { OpenMap(1, Types::O2, 0, {3, 3}, {4, 4, 0}); }

void Brava_TutorialController::OpenMap(int slot, Types type, int turns, game::Vec2 anchor,
                                       engine::Vec3 fingerTarget) {
    BP_ASSERT(tray && planeView && hint,
              "Brava_TutorialController needs its tray, planeView and hint set by the scene builder");
    // The piece goes in first, because the hint below is drawn from the slot's listBlock.
    tray->PutPiece(slot, type, turns, false);
    Brava_NextViewerMd* view = tray->listView[static_cast<size_t>(slot)];
    BP_ASSERT(view, "Brava_TutorialController needs the tray's three slot views in listView");
    planeView->cellTutAcepted = anchor;
    // Clears the previous step's ghosts before the new ones are shown.
    hint->HideAllBlock();
    // Turns the (row, col) anchor into a world point: (6, 4) becomes x 4, y 6.
    hint->ShowHelp(view->listBlock, {static_cast<float>(anchor.C), static_cast<float>(anchor.R)});
    fingerStart_ = view->transform().position();
    fingerTarget_ = fingerTarget;
    StartFinger();
}

void Brava_TutorialController::Finish() {
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::TutorialFinished);
    // The finger loop has no end of its own, so it has to be stopped here.
    StopFinger();
    // Without a header the stored best is reset here.
    if (!game::Brava_GameListeners::Score().OnTutorialEnded()) {
        BP_ASSERT(grid, kNoGrid);
        game::BestScore::Clear(grid->model);
    }
    BP_ASSERT(tray, "Brava_TutorialController needs its tray set by the scene builder");
    // Comes last, so the new pieces are dealt after the best score has been dealt with.
    tray->GetNewPattems();
}

void Brava_TutorialController::StartFinger() {
    RequireFinger();
    // Stops the loop of the previous step first; otherwise two loops would move the same finger.
    StopRoutine(FingerMove);
    finger->SetActive(true);
    FingerMove = StartRoutine(StartMoveFinger(fingerStart_, fingerTarget_));
}

void Brava_TutorialController::StopFinger() {
    StopRoutine(FingerMove);
    FingerMove = {};
    RequireFinger();
    finger->SetActive(false);
}

void Brava_TutorialController::SetFingerScale(engine::Vec3 s) {
    RequireFinger();
    finger->transform().SetLocalScale(s);
}

// Repeats until StopRoutine ends it: approach, press, carry to the target, release, return. With
// the scene builder's default durations a round takes about 2.45 s, of which 0.6 s are the fixed
// waits.
engine::Routine Brava_TutorialController::StartMoveFinger(engine::Vec3 startPos, engine::Vec3 targetPos) {
    // The approach starts half a cell right of and below the slot: for a slot at (4.5, -2.6) that
    // is (5, -3.1).
    const engine::Vec3 preStart = startPos + engine::Vec3{0.5f, -0.5f, 0};
    auto move = [this](engine::Vec3 a, engine::Vec3 b, float f) {
        finger->transform().SetPosition(engine::Vec3::Lerp(a, b, engine::Clamp01(f)));
    };
    while (true) {
        float t = 0;
        SetFingerScale(normalScale);
        // A duration of 0 skips the loop, so the division inside never sees a zero.
        while (t < durationMoveShort) {
            move(preStart, startPos, t / durationMoveShort);
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
        }
        // The loop ends before its fraction reaches 1: 0.3 s at 60 frames a second stops near
        // 0.94. This puts the finger exactly on the slot.
        move(preStart, startPos, 1);
        co_await engine::Wait(0.1f);
        // Shrinks the finger as a sign of pressing. Halfway through, 0.8 and 0.66 give a scale of
        // 0.73.
        for (t = 0; t < durationScale; t += engine::Time::deltaTime()) {
            const float f = engine::Clamp01(t / durationScale);
            SetFingerScale({engine::Lerp(normalScale.x, smallScale.x, f), engine::Lerp(normalScale.y, smallScale.y, f),
                            normalScale.z});
            co_await engine::NextFrame();
        }
        SetFingerScale(smallScale);
        co_await engine::Wait(0.1f);
        for (t = 0; t < durationMoveUp; t += engine::Time::deltaTime()) {
            move(startPos, targetPos, t / durationMoveUp);
            co_await engine::NextFrame();
        }
        move(startPos, targetPos, 1);
        // Back to normal size over the target, the sign of letting go.
        for (t = 0; t < durationScale; t += engine::Time::deltaTime()) {
            const float f = engine::Clamp01(t / durationScale);
            SetFingerScale({engine::Lerp(smallScale.x, normalScale.x, f), engine::Lerp(smallScale.y, normalScale.y, f),
                            normalScale.z});
            co_await engine::NextFrame();
        }
        SetFingerScale(normalScale);
        co_await engine::Wait(0.1f);
        for (t = 0; t < durationMoveDown; t += engine::Time::deltaTime()) {
            // Returns to preStart and not to the slot, so the next round begins where this one
            // ends and the finger doesn't jump.
            move(targetPos, preStart, t / durationMoveDown);
            co_await engine::NextFrame();
        }
        move(targetPos, preStart, 1);
        co_await engine::Wait(0.3f);
    }
}

}  // namespace play
