/*
 * Starts and restarts games, calling whichever components the scene has set. A start hands the
 * rules to the board's model, resets it, then resumes the saved game or schedules a fresh deal.
 * Preload must come before the first start, because it creates the board. Static and delayed calls
 * reach the live hub through main, so they check it first.
 */
#include "game/main_game_controller.h"

#include "game/best_score.h"
#include "game/game_listeners.h"
#include "game/game_state.h"
#include "game/grid_controller.h"
#include "game/pattern_factory.h"
#include "game/rules/fire_base_controller2.h"
#include "game/screen_flow.h"
#include "game/settings_general.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"

namespace game {

void Brava_MainGameController::Awake() {
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetTimeScale(1);
    main = this;
    if (grid) Brava_GameListeners::Look().FitScreen(grid->numberRow, grid->numberCol);
}

void Brava_MainGameController::OnDestroy() {
    // Another hub may already have taken main in its Awake; only the current holder clears it.
    if (main == this) main = nullptr;
}

void Brava_MainGameController::Preload() {
    if (grid) grid->Preload();
    if (playSide) playSide->PreloadPlay();
    Brava_GameListeners::LineClear().PreloadScore();
}

int Brava_MainGameController::RunTimePlay() {
    return Brava_GameListeners::Session().RunTimePlay().value_or(timePlayRun);
}

void Brava_MainGameController::SceneStart() {
    ScreenFlow::On(ScreenFlow::FlowEvent::SceneStart);
    Preload();
    if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial && playSide) playSide->StartTutorial();
    StartGameModel();
}

void Brava_MainGameController::StartModel() {
    if (!grid) return;
    HandRules();
    grid->model.StartGame();
    BestScore::Load(grid->model);
    // The tutorial's drops neither refill nor end; its end deals again.
    grid->model.SetDealing(Brava_GameState::typePlay != Brava_GameState::TypePlay::Tutorial);
}

void Brava_MainGameController::FillAndCount() {
    EffectGrid();
    Brava_SettingsGeneral::RaiseTimePlay();
    // Counts only when the session has no count of its own, the same case in which RunTimePlay
    // falls back to timePlayRun.
    if (!Brava_GameListeners::Session().RunTimePlay()) ++timePlayRun;
}

void Brava_MainGameController::HandRules() {
    if (grid) grid->model.SetRules(FireBaseController2::Rules());
}

void Brava_MainGameController::RemoteValuesRefreshed() {
    if (main) main->HandRules();
}

void Brava_MainGameController::StartGameModel() {
    StartModel();
    FillAndCount();
}

void Brava_MainGameController::EffectGrid() {
    if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial) return;
    // A failed load falls through to the fresh deal below.
    if (Brava_SettingsGeneral::GetContinue() == 1 && grid && grid->LoadDataSave()) return;
    Brava_GameListeners::Score().OnNewGame();
    Brava_GameListeners::Sound().PlaySound(TypeAudio::SounReady);
    Brava_PlaySide* side = playSide;
    // Captures the tray pointer instead of this, and deals only if the current hub still holds
    // that same tray.
    engine::Tweens::DelayedCall(0.05f, [side] {
        // The hub may be gone when a scene is torn down within the delay.
        if (main && main->playSide == side && side) side->DealNewPattems();
    });
}

void Brava_MainGameController::ClearForNewGame() {
    if (grid) grid->SetAllBlock();
    if (playSide) playSide->ClearPlay();
}

void Brava_MainGameController::NewGame(bool forgetSaved) {
    // Must precede the start: with the flag still 1, EffectGrid would try to resume the saved
    // game.
    if (forgetSaved) Brava_SettingsGeneral::SetContinue(0);
    ClearForNewGame();
    if (screenSide) {
        screenSide->StartGame();
        // The screens run the start themselves; going on would start the game twice.
        return;
    }
    ScreenFlow::On(ScreenFlow::FlowEvent::GameStart);
    StartGameModel();
}

}  // namespace game
