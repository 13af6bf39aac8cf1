/*
 * Plays the game unattended by moving the same pointer position and calling the same pick and drop
 * steps on planeView, round after round. Start sets the switches and launches Loop, which picks a
 * piece and a cell, glides there through MovePointer and drops. The choice comes from ChooseStrong
 * when that is enabled in a normal game, else from the model's first fit. offsets_ and target_
 * belong to one round and are reset at its end. A game over is handled in the same loop, which
 * then plays on.
 */
#include "play/auto_play.h"

#include <array>

#include "game/cube_model_unit.h"
#include "game/game_listeners.h"
#include "game/game_state.h"
#include "game/grid_controller.h"
#include "game/main_game_controller.h"
#include "game/rules/strong_policy.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "play/next_viewer_ctr.h"
#include "play/next_viewer_md.h"
#include "play/plane_view_ctr.h"
#include "play/tutorial_controller.h"

namespace play {

using game::Brava_GameState;
using SlotState = Brava_NextViewerMd::State;

// The switches are set before the routine starts, and Loop itself begins with a wait, so no move
// is made during Start.
void Brava_AutoPlay::Start() {
    engine::Time::SetTimeScale(static_cast<float>(timeScale));
    if (planeView) planeView->isAuto = true;
    game::Brava_GameListeners::GameOver().SetAutoGameOver(true);
    StartRoutine(Loop());
}

void Brava_AutoPlay::OnDestroy() {
    // The flag is touched only while a main game controller still exists; otherwise planeView is
    // left alone.
    if (planeView && game::Brava_MainGameController::Instant()) planeView->isAuto = false;
}

// Glides in a straight line from the current pointer position, one step a frame: halfway through
// length_, f is 0.5. planeView must be set, which Loop checks before calling.
engine::Routine Brava_AutoPlay::MovePointer(engine::Vec2 to) {
    startPoint_ = planeView->faceMousePos;
    endPoint_ = to;
    elapsed_ = 0;
    while (elapsed_ < length_) {
        const float f = engine::Clamp01(elapsed_ / length_);
        planeView->faceMousePos = startPoint_ + (endPoint_ - startPoint_) * f;
        co_await engine::NextFrame();
        elapsed_ += engine::Time::deltaTime();
    }
    // The last step in the loop has f below 1, so the exact end is set here; with a length_ of
    // zero this is the whole move.
    planeView->faceMousePos = endPoint_;
}

// Gives nothing when the model has no library or the policy finds no move, and Loop then falls
// back to the first fit.
std::optional<Brava_AutoPlay::Choice> Brava_AutoPlay::ChooseStrong() const {
    const game::GameModel& model = grid->model;
    const game::PieceLibrary* library = model.Library();
    if (!library) return std::nullopt;
    const game::BoardMask& board = model.Board();
    game::StrongPolicy::Tray tray{};
    for (int i = 0; i < 3; ++i) {
        // An empty slot keeps its null entry, so tray positions stay equal to slot numbers and
        // move->slot can index listView.
        if (const auto& piece = model.Slot(i)) tray[static_cast<size_t>(i)] = &library->Mask(piece->type, piece->turns);
    }
    const game::StrongPolicy policy(board.NumberRow(), board.NumberCol(), model.Rules());
    const std::optional<game::PolicyMove> move = policy.Choose(board, tray);
    if (!move) return std::nullopt;
    // The anchor counts cells row by row: on a board ten columns wide, 23 is row 2, column 3.
    return Choice{nextViewerCtr->listView[static_cast<size_t>(move->slot)],
                  {move->anchor / board.NumberCol(), move->anchor % board.NumberCol()}};
}

engine::Routine Brava_AutoPlay::Loop() {
    while (true) {
        co_await engine::Wait(1.0f);
        // Going back to the top passes the one-second wait again, so missing references are
        // retried without a busy loop.
        if (!grid || !nextViewerCtr || !planeView) continue;
        const bool normalGame = Brava_GameState::typePlay == Brava_GameState::TypePlay::Normal;
        const std::optional<Choice> strong =
            strongPolicy && normalGame && Brava_GameState::state == Brava_GameState::State::Ingame ? ChooseStrong()
                                                                                                   : std::nullopt;
        // The model's first fit: the first slot whose piece fits somewhere,
        // else the last slot.
        const std::optional<game::GameModel::Move> firstFit = strong ? std::nullopt : grid->model.FirstFit();
        Brava_NextViewerMd* view = strong ? strong->view : nextViewerCtr->listView[firstFit ? firstFit->slot : 2];
        // When nothing can be picked the round still goes on to the game-over check below.
        const bool canPick = view && view->state != SlotState::Null && !view->listBlock.empty() &&
                             Brava_GameState::state == Brava_GameState::State::Ingame;
        if (canPick) {
            const engine::Vec3 slot = view->transform().position();
            planeView->faceMousePos = {slot.x, slot.y + planeView->distanceTouch};
            view->SnapToFullSize();
            planeView->SetPattem(view->listBlock, slot, view->index, view->scale);
            // Block distances from the slot are divided by the view's scale to count in cells: 1.2
            // at scale 0.6 is 2. They are measured before the blocks are hidden.
            offsets_.clear();
            for (auto* b : view->listBlock) {
                const engine::Vec3 p = b->transform().position();
                offsets_.push_back({(p.x - slot.x) / view->scale, (p.y - slot.y) / view->scale});
            }
            view->HideAllBlock();
            if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial) {
                if (tutorial) tutorial->StopFinger();
            }
            // The tutorial accepts only its prescribed cell.
            target_ = Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial
                          ? planeView->cellTutAcepted
                          : (strong ? strong->target : firstFit ? firstFit->anchor : game::Vec2{});
            co_await engine::Wait(0.4f);
            // The target is the cell for the first block, not the pointer, so its offset is
            // subtracted: column 4 with an offset of -1 puts the pointer at x 5.
            const engine::Vec2 first = offsets_.empty() ? engine::Vec2{} : offsets_.front();
            co_await MovePointer(
                {static_cast<float>(target_.C) - first.x, static_cast<float>(target_.R) - first.y});
            // The pointer must have arrived by now, as the move ends before the drop is made.
            planeView->PlacePattemGround();
            co_await engine::Wait(2.2f);
        }
        // The state is read afresh after the waits above, so a game that ended during this round
        // is restarted in it.
        if (Brava_GameState::state == Brava_GameState::State::GameOver) {
            engine::Log::Info("Wait game over");
            co_await engine::Wait(8.5f);
            // Without a game-over screen the hub starts the next game itself.
            if (!game::Brava_GameListeners::GameOver().TryAgain())
                if (gameCtr) gameCtr->NewGame(false);
            // Counts each game over handled, whichever of the two ways starts the next game.
            ++restarts;
            co_await engine::Wait(2.0f);
        }
        offsets_.clear();
        target_ = {};
    }
}

}  // namespace play
