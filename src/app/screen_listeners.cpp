/*
 * Passes the game's events on to the scene's score header, lost screen, floating scores, clear
 * bursts and sounds, and answers its questions about sprites and play time. Wire must run first:
 * it stores the palette and camera fitter and registers this object with the game. Both pointers
 * are borrowed, not owned, and either may be null.
 */
#include "app/screen_listeners.h"

#include "effects/clear_burst.h"
#include "effects/colour_ctr.h"
#include "effects/screen_controller.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/lost_ui_ctr.h"
#include "screens/main_audio.h"
#include "screens/main_ui_controller.h"
#include "screens/norva_script.h"
#include "screens/score_controller.h"

namespace app {
namespace {

screens::Brava_InGameUICtr* Header() {
    auto* ui = screens::Brava_MainUIController::Main();
    return ui ? ui->inGameScript : nullptr;
}

screens::Brava_LostUICtr* Lost() {
    auto* ui = screens::Brava_MainUIController::Main();
    return ui ? ui->lostScript : nullptr;
}

}  // namespace

void ScreenListeners::Wire(effects::Brava_ColourCtr* palette, effects::Brava_ScreenController* fit) {
    palette_ = palette;
    fit_ = fit;
    // One object fills all six listener slots; each `this` converts to the interface its slot
    // expects.
    game::Brava_GameListeners::Wire({this, this, this, this, this, this});
}

void ScreenListeners::PlaySound(game::TypeAudio sound) { screens::MainAudio::Play(sound); }

void ScreenListeners::OnPoints(int points) {
    if (auto* h = Header()) h->UpScoreTxt(points);
}

void ScreenListeners::OnScoreContinued(int score) {
    if (auto* h = Header()) h->SetScoreContinue(score);
}

void ScreenListeners::OnNewGame() {
    // Only raises a flag on the header; this call itself resets no score.
    if (auto* h = Header()) h->resetScore = true;
}

bool ScreenListeners::OnTutorialEnded() {
    // The tutorial's points are not kept: the first real game starts at best 0.
    if (auto* h = Header()) {
        h->ResetScore();
        h->ResetBest();
        h->lastBest = 0;
    }
    return true;
}

void ScreenListeners::PreloadScore() {
    if (auto* sc = screens::Brava_ScoreController::Main()) sc->Preload();
}

void ScreenListeners::OnClearScore(float x, float y, int score, int numberLine) {
    if (auto* sc = screens::Brava_ScoreController::Main()) sc->ShowText({x, y, 0}, score, numberLine);
}

void ScreenListeners::OnBlockCleared(float x, float y, bool special) {
    if (auto* burst = effects::ClearBurst::Main()) burst->Burst({x, y, 0}, special);
}

void ScreenListeners::OnGameOver(bool isGray) {
    if (auto* l = Lost()) l->GameOver(isGray);
}

bool ScreenListeners::TryAgain() {
    if (auto* l = Lost()) l->TryAgainButton();
    // True even without a lost screen, so the caller cannot tell from it whether the button ran.
    return true;
}

void ScreenListeners::SetAutoGameOver(bool on) {
    if (auto* l = Lost()) l->isAuto = on;
}

void ScreenListeners::OnBoardEmptied() {
    screens::NorvaScript::RaisePlayTimes();
    screens::NorvaScript::LogStartLevel();
}

std::optional<int> ScreenListeners::RunTimePlay() const { return screens::Brava_MainUIController::timePlay; }

void ScreenListeners::FitScreen(int numberRow, int numberCol) {
    if (!fit_) return;
    // FixMultiScreen takes no arguments, so the board size must be in these fields before it runs.
    fit_->myR = numberRow;
    fit_->myC = numberCol;
    fit_->FixMultiScreen();
}

std::string ScreenListeners::SpriteData(int index) const {
    // The base class is named explicitly: a plain SpriteData(index) would call this override again
    // and never end.
    return palette_ ? palette_->GetSpriteData(index) : game::Brava_BoardLook::SpriteData(index);
}

std::string ScreenListeners::SpriteGray(float level) const {
    return palette_ ? palette_->GetSpriteGray(level) : game::Brava_BoardLook::SpriteGray(level);
}

}  // namespace app
