#include "game/main_game_controller.h"

#include "game/game_listeners.h"
#include "game/game_state.h"
#include "game/grid_controller.h"
#include "game/pattern_factory.h"
#include "game/settings_general.h"
#include "play/hint_controller.h"
#include "play/next_viewer_ctr.h"
#include "play/plane_view_ctr.h"
#include "play/tutorial_controller.h"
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
    if (nextViewerCtr) nextViewerCtr->Preload();
    if (tutorial) tutorial->Preload();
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
    if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial && tutorial) tutorial->Show();
    StartGameModel(false);
}

void Brava_MainGameController::StartGameModel(bool isIngame) {
    if (isIngame) Brava_GameState::state = Brava_GameState::State::Ingame;
    play::Brava_NextViewerCtr::drawCounter.count = 0;
    EffectGrid();
    Brava_SettingsGeneral::RaiseTimePlay();
    if (!Brava_GameListeners::Session().RunTimePlay()) ++timePlayRun;
}

void Brava_MainGameController::EffectGrid() {
    if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial) return;
    if (Brava_SettingsGeneral::GetContinue() == 1 && grid && grid->LoadDataSave()) return;
    Brava_GameListeners::Score().OnNewGame();
    Brava_GameListeners::Sound().PlaySound(Brava_SoundListener::SounReady);
    play::Brava_NextViewerCtr* tray = nextViewerCtr;
    engine::Tweens::DelayedCall(0.05f, [tray] {
        // The hub may be gone when a scene is torn down within the delay.
        if (main && main->nextViewerCtr == tray && tray) tray->GetNewPattems();
    });
}

void Brava_MainGameController::AfterDrop(int slot, const std::vector<Brava_CubeModelUnit*>& newBlocks, float T) {
    bool isCollect = false;
    if (grid) grid->CheckGrid(newBlocks, T, isCollect);
    if (nextViewerCtr) nextViewerCtr->EmptySlot(slot);
    if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial) {
        if (tutorial) tutorial->Next();
        if (helpCtr) helpCtr->HideAllBlock();
    } else if (nextViewerCtr) {
        nextViewerCtr->CheckUpdateNewPattem();
    }
    if (!isCollect) Brava_GameListeners::Sound().PlaySound(Brava_SoundListener::SoundStop);
}

void Brava_MainGameController::ClearForNewGame() {
    if (grid) grid->SetAllBlock();
    if (nextViewerCtr) nextViewerCtr->SetAllBlock();
    if (planeViewCrt) planeViewCrt->SetAllBlock();
    if (helpCtr) helpCtr->HideAllBlock();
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
