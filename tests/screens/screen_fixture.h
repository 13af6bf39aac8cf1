#pragma once
#include <string>
#include <vector>

#include "effects/fader_controller.h"
#include "game/game_state.h"
#include "game/grid_controller.h"
#include "game/main_game_controller.h"
#include "game/rules/fire_base_controller2.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/ui.h"
#include "platform/eventlog/event_log.h"
#include "screens/back_button_listener.h"
#include "screens/bootrap.h"
#include "screens/home_ui_ctr.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/lost_ui_ctr.h"
#include "screens/main_audio.h"
#include "screens/main_ui_controller.h"
#include "screens/pause_ui_ctr.h"
#include "screens/popup_rate_ui_ctr.h"
#include "screens/rate_star_ui_ctr.h"
#include "screens/score_controller.h"
#include "screens/screen_sdk.h"
#include "screens/sound_topbar_listener.h"
#include "screens/time_controller.h"
#include "sdk/remote_config/fire_base_controller.h"
#include "support/flow_state.h"
#include "support/headless_fixture.h"

namespace screentest {

// A main scene reduced to its screens (no board): header, panels, fader,
// sounds, score effects, wired as the app wires them.
class ScreenTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::PlayerPrefs::SetBackend(nullptr);
        game::FireBaseController2::ResetToInitialValues();
        testsupport::EnterState(game::Brava_GameState::State::Ingame);
        testsupport::EnterTypePlay(game::Brava_GameState::TypePlay::Normal);
        screens::Brava_MainUIController::timePlay = 0;
        screens::Brava_ScreenSdk::Clear();
        screens::Brava_ScreenSdk::showInterstitial = [this](const std::string& p, bool focus, int level) {
            ads.push_back(p + (focus ? ":focus:" : ":") + std::to_string(level));
            adFrame = frame();
            return false;
        };
        remote_config::FireBaseController::DependencyStatusAvailable = true;
        eventlog::EventLog::TakeRecent();
    }
    void TearDown() override {
        remote_config::FireBaseController::DependencyStatusAvailable = false;
        screens::Brava_ScreenSdk::Clear();
        HeadlessTest::TearDown();
    }

    static int frame();

    // Builds the screens; `gamesStarted` is the stored number of games
    // (0 makes the first game the tutorial). One frame runs the start.
    void Build(int gamesStarted = 5, bool start = true);
    void DestroyScene();

    // Analytics events with this name since the test began, in order.
    std::vector<eventlog::Event> Events(const std::string& name);
    std::vector<std::string> EventNames();
    void Drain();

    // A null group counts as not shown. activeSelf is the object's own flag, so an inactive parent
    // goes unnoticed.
    bool Shown(engine::PanelGroup* g) const { return g && g->gameObject()->activeSelf(); }

    // A drop's points as the board hands them on: the model's score, then
    // the header's count-up.
    void Points(int points) {
        grid->model.SetScore(grid->model.Score() + points);
        header->UpScoreTxt(points);
    }
    // The score of a resumed game, in the model and shown at once.
    void ContinuedScore(int score) {
        grid->model.SetScore(score);
        header->SetScoreContinue(score);
    }

    screens::Brava_MainUIController* hub = nullptr;
    screens::Brava_InGameUICtr* header = nullptr;
    screens::Brava_LostUICtr* lost = nullptr;
    screens::Brava_PauseUICtr* pause = nullptr;
    screens::Brava_HomeUICtr* home = nullptr;
    screens::Brava_PopupRateUICtr* rate = nullptr;
    effects::Brava_FaderController* fader = nullptr;
    screens::Brava_TimeController* timeCtr = nullptr;
    screens::Brava_ScoreController* scoreCtr = nullptr;
    screens::Brava_SoundTopbarListener* soundIcon = nullptr;
    game::Brava_GridController* grid = nullptr;
    game::Brava_MainGameController* gameHub = nullptr;
    engine::GameObject* newBest = nullptr;
    std::vector<std::string> ads;
    // Stays -1 until the hook runs, then holds the frame of the latest request, for comparison
    // with frame().
    int adFrame = -1;

private:
    // Holds top-level objects; panels and other children are reached through their parents.
    std::vector<engine::GameObject*> roots_;
    std::vector<eventlog::Event> events_;
};

}  // namespace screentest
