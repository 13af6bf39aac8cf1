/*
 * Mirrors the tray held by the board's model in three slot views. The model decides what is dealt
 * and whether a drop ended the game; the code here shows the result by building blocks through the
 * factory, handing them to a slot and setting its state. The model's slot is settled first, then
 * the view is filled, then CheckImpossible asks the model whether the piece fits. Preload belongs
 * before the first deal, since it gives the model its piece library and the slots their board and
 * factory.
 */
#include "play/next_viewer_ctr.h"

#include "game/game_listeners.h"
#include "game/game_state.h"
#include "game/grid_controller.h"
#include "game/main_game_controller.h"
#include "game/pattern_factory.h"
#include "game/settings_general.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/wiring_assert.h"
#include "play/hint_controller.h"
#include "play/next_viewer_md.h"
#include "play/plane_view_ctr.h"
#include "play/tutorial_controller.h"

namespace play {

using game::Brava_GameState;
using State = Brava_NextViewerMd::State;

void Brava_NextViewerCtr::Preload() {
    listUnit0.clear();
    listUnit1.clear();
    listUnit2.clear();
    if (grid && pattemTableObj) {
        BP_ASSERT(pattemTableObj->NumberRow() == grid->numberRow && pattemTableObj->NumberCol() == grid->numberCol,
                  "the tray was given a piece library made for another board size");
        grid->model.SetLibrary(*pattemTableObj);
    }
    for (auto* view : listView) {
        if (!view) continue;
        if (!view->grid) view->grid = grid;
        if (!view->pattemCreater) view->pattemCreater = pattemCreater;
    }
}

void Brava_NextViewerCtr::ReturnDealLists() {
    if (!pattemCreater) return;
    pattemCreater->SetCubes(listUnit0);
    pattemCreater->SetCubes(listUnit1);
    pattemCreater->SetCubes(listUnit2);
}

game::GameModel& Brava_NextViewerCtr::Model() const {
    BP_ASSERT(grid, "the tray was asked for the game before it was given the board");
    return grid->model;
}

void Brava_NextViewerCtr::GetNewPattems() {
    if (!pattemTableObj || !grid || !pattemCreater) return;
    game::GameModel& model = Model();
    // Dealing is off after a tutorial drop, so the first deal of a normal game lands here,
    // switches it on and zeroes the score. Later deals skip this and keep the score.
    if (!model.Dealing() && Brava_GameState::typePlay == Brava_GameState::TypePlay::Normal) {
        // The tutorial ends with this deal; its points are not kept.
        model.SetDealing(true);
        model.SetScore(0);
    }
    // The deal reads these counters, so they are passed in just before it.
    model.SetGameCounters(game::Brava_SettingsGeneral::GetTimePlay(), game::Brava_MainGameController::RunTimePlay());
    ShowDeal(model.Deal());
}

void Brava_NextViewerCtr::ShowDeal(const game::DealResult& deal) {
    if (deal.usedFallback) engine::Log::Info("deal: no fitting three pieces found, a one-block piece is dealt");
    // The previous deal's pieces belong to the slots now; only leftovers go back.
    ReturnDealLists();
    type0 = deal.pieces[0].type;
    type1 = deal.pieces[1].type;
    type2 = deal.pieces[2].type;
    for (int i = 0; i < 3; ++i) {
        const game::TrayPiece& piece = deal.pieces[static_cast<size_t>(i)];
        ShowSlot(i, piece.type, piece.turns);
    }
    for (auto* view : listView)
        if (view) view->CheckImpossible();
}

void Brava_NextViewerCtr::ShowSlot(int slot, game::Types type, int turns) {
    Brava_NextViewerMd* view = listView[static_cast<size_t>(slot)];
    if (!view || !pattemCreater) return;
    // The old piece goes back first, because SetPattem replaces the slot's block list and would
    // lose track of it.
    view->SetAllBlock();
    auto pieces = pattemCreater->Create(type, view->transform().position(), view->scale);
    // CheckImpossible ignores a Null slot, so the state has to be Show before the caller tests the
    // fit.
    view->state = State::Show;
    view->SetPattem(std::move(pieces), type, turns);
}

void Brava_NextViewerCtr::PutPiece(int slot, game::Types type, int turns, bool testFit) {
    if (slot < 0 || slot > 2 || !pattemCreater) return;
    Brava_NextViewerMd* view = listView[static_cast<size_t>(slot)];
    if (!view) return;
    // The model gets the piece before the view, because the fit test below asks the model about
    // this slot. With testFit false the slot stays Show even if the piece fits nowhere.
    if (grid) Model().SetSlot(slot, game::TrayPiece{type, turns});
    ShowSlot(slot, type, turns);
    if (testFit) view->CheckImpossible();
}

void Brava_NextViewerCtr::EmptySlot(int slot) {
    if (slot < 0 || slot > 2) return;
    if (grid) Model().SetSlot(slot, std::nullopt);
    EmptySlotView(slot);
}

// Clears the view only: ShowDrop and ShowModelTray come here after the model has settled what the
// slot holds. The state is set apart because the view's own SetAllBlock leaves it alone.
void Brava_NextViewerCtr::EmptySlotView(int slot) {
    if (Brava_NextViewerMd* view = listView[static_cast<size_t>(slot)]) {
        view->SetAllBlock();
        view->state = State::Null;
    }
}

void Brava_NextViewerCtr::ShowDrop(const game::DropOutcome& outcome) {
    EmptySlotView(outcome.slot);
    if (outcome.dealt) {
        ShowDeal(outcome.deal);
    } else if (outcome.gameOver) {
        game::Brava_GameListeners::GameOver().OnGameOver(true);
        GrayGameOver();
    }
    // The drop changed the board, so slots still holding a piece are tested again: one may have
    // lost its last place, or gained one if lines were cleared.
    CheckImpossiblePattem();
}

void Brava_NextViewerCtr::ShowModelTray() {
    for (int i = 0; i < 3; ++i) {
        const auto& piece = Model().Slot(i);
        if (piece) {
            ShowSlot(i, piece->type, piece->turns);
            if (Brava_NextViewerMd* view = listView[static_cast<size_t>(i)]) view->CheckImpossible();
        } else {
            EmptySlotView(i);
        }
    }
}

void Brava_NextViewerCtr::PreloadPlay() {
    Preload();
    if (tutorial) tutorial->Preload();
}

void Brava_NextViewerCtr::StartTutorial() {
    if (tutorial) tutorial->Show();
}

void Brava_NextViewerCtr::ClearPlay() {
    SetAllBlock();
    if (planeView) planeView->SetAllBlock();
    if (hint) hint->HideAllBlock();
}

void Brava_NextViewerCtr::UpdatePattems() {
    if (IsEmptyAll()) {
        GetNewPattems();
    } else {
        CheckGameOver();
    }
}

void Brava_NextViewerCtr::CheckImpossiblePattem() {
    for (auto* view : listView)
        if (view) view->CheckImpossible();
}

void Brava_NextViewerCtr::CheckUpdateNewPattem() {
    UpdatePattems();
    CheckImpossiblePattem();
}

bool Brava_NextViewerCtr::IsEmptyAll() const {
    for (auto* view : listView)
        if (view && view->state != State::Null) return false;
    return true;
}

// Without a board the game counts as over; testing that first also keeps Model() from asserting.
bool Brava_NextViewerCtr::IsGameOver() const { return !grid || Model().IsGameOver(); }

void Brava_NextViewerCtr::CheckGameOver() {
    if (!IsGameOver()) return;
    game::Brava_GameListeners::GameOver().OnGameOver(true);
    GrayGameOver();
}

void Brava_NextViewerCtr::GrayGameOver() {
    for (auto* view : listView)
        if (view) view->GrayGameOver();
}

// Asks the slot views rather than the model's end-of-game test. A slot without blocks does not
// fit, so an empty tray also returns true.
bool Brava_NextViewerCtr::InvalidAllPattem() const {
    for (auto* view : listView)
        if (view && view->FitsAnywhere()) return false;
    return true;
}

void Brava_NextViewerCtr::SetAllBlock() {
    if (grid) Model().ClearTray();
    for (auto* view : listView) {
        if (!view) continue;
        view->SetAllBlock();
        view->state = State::Null;
    }
    ReturnDealLists();
}

// Looks for the first shown piece with exactly one legal anchor. The ghost is drawn only if the
// other two slots are out, meaning missing, empty or not fitting. If slot 0 has one anchor but
// slot 1 can still be played, the method returns without touching the ghost.
void Brava_NextViewerCtr::CheckHelp() {
    if (!hint) return;
    auto out = [](const Brava_NextViewerMd* v) { return !v || v->state == State::Null || v->state == State::Hide; };
    for (int i = 0; i < 3; ++i) {
        Brava_NextViewerMd* view = listView[static_cast<size_t>(i)];
        const bool single = view && view->state == State::Show && !view->listBlock.empty() && grid &&
                            game::PopCount(Model().ValidAnchors(i)) == 1;
        if (!single) continue;
        const bool othersOut = out(listView[static_cast<size_t>((i + 1) % 3)]) &&
                               out(listView[static_cast<size_t>((i + 2) % 3)]);
        if (othersOut) {
            hint->HideAllBlock();
            hint->ShowHelp(view->listBlock, view->PosValid());
        }
        return;
    }
    // In the tutorial a ghost already on the board stays.
    if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Normal) hint->HideAllBlock();
}

}  // namespace play
