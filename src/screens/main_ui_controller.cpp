/*
 * Brings the main scene up and returns its panels to their opening state whenever a game starts.
 * Start runs Preload to prepare the panels, then Reset(false) for the first game; later games
 * arrive through StartGame as Reset(true), and NewGame passes a screen's request to the game hub.
 * Panels are reached through accessors that check the pointer, while gameCtr is tested in place
 * because a scene may have no board. The static timePlay outlives a single hub, so the count goes
 * on when the scene is rebuilt.
 */
#include "screens/main_ui_controller.h"

#include "effects/fader_controller.h"
#include "game/game_state.h"
#include "game/main_game_controller.h"
#include "game/screen_flow.h"
#include "game/settings_general.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/lost_ui_ctr.h"
#include "screens/pause_ui_ctr.h"
#include "screens/popup_rate_ui_ctr.h"
#include "screens/screen_sdk.h"
#include "screens/time_controller.h"

namespace screens {
namespace {
using game::Brava_GameState;

// Turns a panel pointer into a reference once it is checked, so callers can chain calls without
// their own null test.
template <class T>
T& Wired(T* panel, const char* message) {
    BP_ASSERT(panel, message);
    return *panel;
}
}  // namespace

Brava_InGameUICtr& Brava_MainUIController::header() const {
    return Wired(inGameScript, "Brava_MainUIController needs its inGameScript set by the scene builder");
}
Brava_LostUICtr& Brava_MainUIController::lost() const {
    return Wired(lostScript, "Brava_MainUIController needs its lostScript set by the scene builder");
}
Brava_PauseUICtr& Brava_MainUIController::pause() const {
    return Wired(pauseScript, "Brava_MainUIController needs its pauseScript set by the scene builder");
}
Brava_HomeUICtr& Brava_MainUIController::home() const {
    return Wired(uiHomeHandler, "Brava_MainUIController needs its uiHomeHandler set by the scene builder");
}
Brava_PopupRateUICtr& Brava_MainUIController::rate() const {
    return Wired(popupRate, "Brava_MainUIController needs its popupRate set by the scene builder");
}
effects::Brava_FaderController& Brava_MainUIController::fader() const {
    return Wired(faderScript, "Brava_MainUIController needs its faderScript set by the scene builder");
}
Brava_SoundTopbarListener& Brava_MainUIController::soundIcon() const {
    return Wired(soundTopbarListener, "Brava_MainUIController needs its soundTopbarListener set by the scene builder");
}
Brava_TimeController& Brava_MainUIController::timer() const {
    return Wired(timeCtr, "Brava_MainUIController needs its timeCtr set by the scene builder");
}

void Brava_MainUIController::Awake() { mainCanvas = this; }

// Cleared just when it still points here: a newer hub may have set mainCanvas in its Awake before
// this one is destroyed.
void Brava_MainUIController::OnDestroy() {
    if (mainCanvas == this) mainCanvas = nullptr;
}

void Brava_MainUIController::Start() {
    Preload();
    Reset(false);
    started_ = true;
}

// A press hides a visible blur at once, without the fade that FadeOut uses.
void Brava_MainUIController::Update() {
    if (blur && blur->activeSelf() && engine::Input::GetMouseButtonDown(0)) blur->SetActive(false);
}

void Brava_MainUIController::Preload() {
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::SceneStart);
    if (gameCtr) gameCtr->Preload();
    // The tutorial needs the game hub to be preloaded first, so this comes after
    // gameCtr->Preload().
    if (Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial && gameCtr && gameCtr->playSide)
        gameCtr->playSide->StartTutorial();
    rate().Preload();
    header().Preload();
    lost().Preload();
    pause().CheckSound();
}

// isIngame decides how the header appears: faded in for a restarted game, or shown at full alpha
// for the scene's first one. The steps after that are the same for both.
void Brava_MainUIController::Reset(bool isIngame) {
    if (isIngame) {
        game::ScreenFlow::On(game::ScreenFlow::FlowEvent::GameStart);
        fader().FadeInPanel(header().group);
    } else {
        BP_ASSERT(header().group, "Brava_InGameUICtr needs its group set by the scene builder");
        header().group->alpha = 1;
        header().SetActive(true);
    }
    // The model first: the header shows its best.
    if (gameCtr) gameCtr->StartModel();
    header().Reset();
    lost().Reset();
    pause().Reset();
    fader().Reset();
    // Closes the popup and turns its stars off again, so one left open does not stay over the new
    // game.
    rate().Preload();

    // Board (EffectGrid) and games-started counter.
    if (gameCtr)
        gameCtr->FillAndCount();
    else
        game::Brava_SettingsGeneral::RaiseTimePlay();
    // Raised before the log reads it, so the first game after launch is reported as replay 1, not
    // 0.
    timePlay += 1;
    LogGameStart(game::Brava_SettingsGeneral::GetTimePlay(), timePlay);
    timer().ResetTime();
}

void Brava_MainUIController::NewGame(bool forgetSaved) {
    if (gameCtr) gameCtr->NewGame(forgetSaved);
}

void Brava_MainUIController::LogGameStart(int n, int runGames) {
    Brava_ScreenSdk::LogEvent("level_up", "game_play", "Play Game " + std::to_string(n));
    if (n > 500) Brava_ScreenSdk::LogEvent("play_game_over_500");
    // Runs from high to low and stops at the first step passed, so one step event is logged at
    // most. With n = 150 the tests for 300 and 200 fail and play_game_over_100 is sent; n = 10
    // sends none, as the comparison is strict. The 500 test stands outside the loop, so n = 600
    // sends both play_game_over_500 and play_game_over_300.
    static const int kSteps[] = {300, 200, 100, 50, 20, 10};
    for (int step : kSteps) {
        if (n > step) {
            Brava_ScreenSdk::LogEvent("play_game_over_" + std::to_string(step));
            break;
        }
    }
    Brava_ScreenSdk::LogEvent("level_up", "game_replay", "Replay Game " + std::to_string(runGames));
}

void Brava_MainUIController::EffectGrid() {
    if (gameCtr) gameCtr->EffectGrid();
}

void Brava_MainUIController::FadeIn() {
    BP_ASSERT(blur, "Brava_MainUIController needs its blur set by the scene builder");
    // Activated before the tween starts, so the fade to 0.75 is visible.
    blur->SetActive(true);
    if (auto* g = blur->GetComponent<engine::UIGraphic>()) engine::Tweens::Fade(*g, 0.75f, 0.2f);
}

void Brava_MainUIController::FadeOut() {
    BP_ASSERT(blur, "Brava_MainUIController needs its blur set by the scene builder");
    // The callback keeps this copy of the pointer instead of the hub. The object is switched off
    // when the fade ends, since doing it earlier would cut the fade short; a blur without a
    // graphic has nothing to fade and is hidden directly.
    engine::GameObject* b = blur;
    if (auto* g = blur->GetComponent<engine::UIGraphic>())
        engine::Tweens::Fade(*g, 0, 0.2f).OnComplete([b] { b->SetActive(false); });
    else
        blur->SetActive(false);
}

}  // namespace screens
