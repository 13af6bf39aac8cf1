#include "game/main_game_controller.h"

#include "game/game_listeners.h"
#include "game/game_state.h"
#include "game/grid_controller.h"
#include "game/pattern_factory.h"
#include "game/rules/fire_base_controller2.h"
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
    Brava_GameState::state = Brava_GameState::State::Ingame;
    Brava_GameState::typePlay = Brava_SettingsGeneral::GetTimePlay() <= 0 ? Brava_GameState::TypePlay::Tutorial
                                                                         : Brava_GameState::TypePlay::Normal;
    Preload();
    if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial && playSide) playSide->StartTutorial();
    StartGameModel(false);
}

void Brava_MainGameController::StartGameModel(bool isIngame) {
    if (isIngame) Brava_GameState::state = Brava_GameState::State::Ingame;
    HandRules();
    if (grid) {
        grid->model.StartGame();
        // The tutorial's drops neither refill nor end; its end deals again.
        grid->model.SetDealing(Brava_GameState::typePlay != Brava_GameState::TypePlay::Tutorial);
    }
    EffectGrid();
    Brava_SettingsGeneral::RaiseTimePlay();
    if (!Brava_GameListeners::Session().RunTimePlay()) ++timePlayRun;
}

void Brava_MainGameController::HandRules() {
    if (grid) grid->model.SetRules(FireBaseController2::Rules());
}

void Brava_MainGameController::RemoteValuesRefreshed() {
    if (main) main->HandRules();
}

void Brava_MainGameController::EffectGrid() {
    if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial) return;
    if (Brava_SettingsGeneral::GetContinue() == 1 && grid && grid->LoadDataSave()) return;
    Brava_GameListeners::Score().OnNewGame();
    Brava_GameListeners::Sound().PlaySound(TypeAudio::SounReady);
    Brava_PlaySide* side = playSide;
    engine::Tweens::DelayedCall(0.05f, [side] {
        // The hub may be gone when a scene is torn down within the delay.
        if (main && main->playSide == side && side) side->DealNewPattems();
    });
}

void Brava_MainGameController::ClearForNewGame() {
    if (grid) grid->SetAllBlock();
    if (playSide) playSide->ClearPlay();
}

void Brava_MainGameController::NewGameAfterLoss() {
    ClearForNewGame();
    StartGameModel(true);
    Brava_GameState::state = Brava_GameState::State::Ingame;
}

void Brava_MainGameController::RestartFromPause() {
    Brava_SettingsGeneral::SetContinue(0);
    ClearForNewGame();
    StartGameModel(true);
}

}  // namespace game
