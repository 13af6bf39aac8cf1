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

void Brava_ScreenHooks::Wire() {
    using game::Brava_GameHooks;
    Brava_GameHooks::playSound = [](int sound) {
        screens::MainAudio::Play(static_cast<screens::TypeAudio>(sound));
    };
    Brava_GameHooks::upScoreTxt = [](int points) {
        if (auto* h = Header()) h->UpScoreTxt(points);
    };
    Brava_GameHooks::setScoreContinue = [](int score) {
        if (auto* h = Header()) h->SetScoreContinue(score);
    };
    Brava_GameHooks::currentScore = [] {
        auto* h = Header();
        return h ? h->scoreInt : 0;
    };
    Brava_GameHooks::isOverBest = [] {
        auto* h = Header();
        return h && h->isOverBest;
    };
    Brava_GameHooks::resetScoreAndBest = [] {
        if (auto* h = Header()) {
            h->ResetScore();
            h->ResetBest();
        }
    };
    Brava_GameHooks::setResetScore = [] {
        if (auto* h = Header()) h->resetScore = true;
    };
    Brava_GameHooks::delayShowScore = [](float x, float y, int score, int numberLine) {
        if (auto* sc = screens::Brava_ScoreController::Main())
            sc->StartRoutine(sc->DelayShowScore({x, y, 0}, score, numberLine));
    };
    Brava_GameHooks::preloadScore = [] {
        if (auto* sc = screens::Brava_ScoreController::Main()) sc->Preload();
    };
    Brava_GameHooks::gameOver = [](bool isGray) {
        if (auto* l = Lost()) l->GameOver(isGray);
    };
    Brava_GameHooks::tryAgain = [] {
        if (auto* l = Lost()) l->TryAgainButton();
    };
    Brava_GameHooks::setAutoGameOver = [](bool on) {
        if (auto* l = Lost()) l->isAuto = on;
    };
    Brava_GameHooks::boardEmptied = [] {
        screens::NorvaScript::SetPlayTimes(screens::NorvaScript::PlayTimes() + 1);
        screens::NorvaScript::LogStartLevel();
    };
    Brava_GameHooks::runTimePlay = [] { return screens::Brava_MainUIController::timePlay; };
    Brava_GameHooks::spriteData = [](int index) -> std::string {
        if (auto* p = Palette()) return p->GetSpriteData(index);
        return "block_" + std::to_string(index);
    };
    Brava_GameHooks::spriteGray = [](float level) -> std::string {
        if (auto* p = Palette()) return p->GetSpriteGray(level);
        return level < 0.05f ? "block_1" : "block_10";
    };
    Brava_GameHooks::fitScreen = [](int numberRow, int numberCol) {
        auto* hub = game::Brava_MainGameController::Instant();
        effects::Brava_ScreenController* fitter = hub ? hub->screenCtr : nullptr;
        if (!fitter) return;
        fitter->myR = numberRow;
        fitter->myC = numberCol;
        fitter->FixMultiScreen();
    };
}

}  // namespace play
