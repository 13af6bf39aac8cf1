/*
 * Fills the empty entries of Brava_GameHooks with small lambdas that pass game events and
 * questions on to the screens. The header and the game-over screen are reached through the main UI
 * controller, the palette and the camera fitter through the game hub. Commands for an absent
 * screen do nothing, while questions get a neutral answer such as score 0 or a built-in sprite
 * name. Calling Wire again is harmless, because filled entries are not replaced.
 */
#include "play/screen_hooks.h"

#include "effects/colour_ctr.h"
#include "effects/screen_controller.h"
#include "game/game_hooks.h"
#include "game/main_game_controller.h"
#include "platform/engine/math_types.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/lost_ui_ctr.h"
#include "screens/main_audio.h"
#include "screens/main_ui_controller.h"
#include "screens/norva_script.h"
#include "screens/score_controller.h"
#include "screens/type_audio.h"

namespace play {
namespace {

// Null when there is no main UI controller and also when its inGameScript is unset, so each hook
// tests the result before use.
screens::Brava_InGameUICtr* Header() {
    auto* ui = screens::Brava_MainUIController::Main();
    return ui ? ui->inGameScript : nullptr;
}

screens::Brava_LostUICtr* Lost() {
    auto* ui = screens::Brava_MainUIController::Main();
    return ui ? ui->lostScript : nullptr;
}

effects::Brava_ColourCtr* Palette() {
    auto* hub = game::Brava_MainGameController::Instant();
    return hub ? hub->colorControl : nullptr;
}

}  // namespace

// None of the lambdas captures anything. They hold no pointer into a scene and therefore stay
// usable after the scene's objects are replaced.
void Brava_ScreenHooks::Wire() {
    // Hooks the scene assembly has set already are kept.
    using game::Brava_GameHooks;
    // The sound arrives as a plain int and is cast without a range check, so callers must pass the
    // number of a TypeAudio value.
    if (!Brava_GameHooks::playSound) Brava_GameHooks::playSound = [](int sound) {
        screens::MainAudio::Play(static_cast<screens::TypeAudio>(sound));
    };
    if (!Brava_GameHooks::upScoreTxt) Brava_GameHooks::upScoreTxt = [](int points) {
        if (auto* h = Header()) h->UpScoreTxt(points);
    };
    if (!Brava_GameHooks::setScoreContinue) Brava_GameHooks::setScoreContinue = [](int score) {
        if (auto* h = Header()) h->SetScoreContinue(score);
    };
    // A result of 0 can mean a score of zero or no header; callers cannot tell the two apart.
    if (!Brava_GameHooks::currentScore) Brava_GameHooks::currentScore = [] {
        auto* h = Header();
        return h ? h->scoreInt : 0;
    };
    if (!Brava_GameHooks::isOverBest) Brava_GameHooks::isOverBest = [] {
        auto* h = Header();
        return h && h->isOverBest;
    };
    if (!Brava_GameHooks::resetScoreAndBest) Brava_GameHooks::resetScoreAndBest = [] {
        if (auto* h = Header()) {
            h->ResetScore();
            h->ResetBest();
        }
    };
    if (!Brava_GameHooks::setResetScore) Brava_GameHooks::setResetScore = [] {
        if (auto* h = Header()) h->resetScore = true;
    };
    // The routine is started on the score controller itself, so the board code calling the hook
    // does not wait for it.
    if (!Brava_GameHooks::delayShowScore) Brava_GameHooks::delayShowScore = [](float x, float y, int score, int numberLine) {
        if (auto* sc = screens::Brava_ScoreController::Main())
            sc->StartRoutine(sc->DelayShowScore({x, y, 0}, score, numberLine));
    };
    if (!Brava_GameHooks::preloadScore) Brava_GameHooks::preloadScore = [] {
        if (auto* sc = screens::Brava_ScoreController::Main()) sc->Preload();
    };
    if (!Brava_GameHooks::gameOver) Brava_GameHooks::gameOver = [](bool isGray) {
        if (auto* l = Lost()) l->GameOver(isGray);
    };
    if (!Brava_GameHooks::tryAgain) Brava_GameHooks::tryAgain = [] {
        if (auto* l = Lost()) l->TryAgainButton();
    };
    if (!Brava_GameHooks::setAutoGameOver) Brava_GameHooks::setAutoGameOver = [](bool on) {
        if (auto* l = Lost()) l->isAuto = on;
    };
    if (!Brava_GameHooks::boardEmptied) Brava_GameHooks::boardEmptied = [] {
        screens::NorvaScript::RaisePlayTimes();
        screens::NorvaScript::LogStartLevel();
    };
    if (!Brava_GameHooks::runTimePlay) Brava_GameHooks::runTimePlay = [] { return screens::Brava_MainUIController::timePlay; };
    // Without a palette the name is built from the index, for example 3 gives "block_3".
    if (!Brava_GameHooks::spriteData) Brava_GameHooks::spriteData = [](int index) -> std::string {
        if (auto* p = Palette()) return p->GetSpriteData(index);
        return "block_" + std::to_string(index);
    };
    // Without a palette there are just two looks, split at 0.05. With the default scene values
    // nonGray 0 gives "block_1", while halfGray 0.55 and fullGray 1 both give "block_10".
    if (!Brava_GameHooks::spriteGray) Brava_GameHooks::spriteGray = [](float level) -> std::string {
        if (auto* p = Palette()) return p->GetSpriteGray(level);
        return level < 0.05f ? "block_1" : "block_10";
    };
    if (!Brava_GameHooks::fitScreen) Brava_GameHooks::fitScreen = [](int numberRow, int numberCol) {
        auto* hub = game::Brava_MainGameController::Instant();
        effects::Brava_ScreenController* fitter = hub ? hub->screenCtr : nullptr;
        if (!fitter) return;
        // The board size has to be stored first, since FixMultiScreen takes no arguments.
        fitter->myR = numberRow;
        fitter->myC = numberCol;
        fitter->FixMultiScreen();
    };
}

}  // namespace play
