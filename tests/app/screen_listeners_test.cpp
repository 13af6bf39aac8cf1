/*
 * Checks that game news sent through the static Brava_GameListeners reaches the header on screen
 * and the game model. The fixture builds a hub, gives it a header that points at the model, and
 * only then wires the listeners. Each test calls a listener as the game would and reads the
 * header's fields. The last test clears the wiring and checks the defaults that answer instead.
 */
#include "app/screen_listeners.h"

#include <gtest/gtest.h>

#include "game/best_score.h"
#include "game/game_listeners.h"
#include "game/rules/game_model.h"
#include "game/settings_general.h"
#include "platform/engine/player_prefs.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/main_ui_controller.h"
#include "support/headless_fixture.h"

namespace {

// The main scene's listeners over a bare screen hub with its header.
class ScreenListenersTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Set before DeleteAll, so the delete does not go to a backend set earlier.
        engine::PlayerPrefs::SetBackend(nullptr);
        engine::PlayerPrefs::DeleteAll();
        hub = Obj("UI")->AddComponent<screens::Brava_MainUIController>();
        header = Obj("Header")->AddComponent<screens::Brava_InGameUICtr>();
        hub->inGameScript = header;
        header->model = &model;
        listeners.Wire(nullptr, nullptr);
    }
    void TearDown() override {
        // The registration is static, while the listeners and the model die with each test; left
        // in place, it would outlive them.
        game::Brava_GameListeners::Clear();
        HeadlessTest::TearDown();
    }

    app::ScreenListeners listeners;
    game::GameModel model;
    screens::Brava_MainUIController* hub = nullptr;
    screens::Brava_InGameUICtr* header = nullptr;
};

TEST_F(ScreenListenersTest, TutorialEndClearsScoreBestAndTheKnownBest) {
    // A best of 90 is stored and loaded first, so the zeros below show a real reset.
    game::Brava_SettingsGeneral::SetBest(90);
    game::BestScore::Load(model);
    header->scoreInt = 40;
    header->bestInt = 90;
    header->lastBest = 90;
    EXPECT_TRUE(game::Brava_GameListeners::Score().OnTutorialEnded());
    EXPECT_EQ(header->scoreInt, 0);
    EXPECT_EQ(header->bestInt, 0);
    // Otherwise the first real game would never pass its best of 0.
    EXPECT_EQ(header->lastBest, 0);
    EXPECT_EQ(game::Brava_SettingsGeneral::GetBest(), 0);
    EXPECT_EQ(model.Best(), 0);
}

TEST_F(ScreenListenersTest, ScoreNewsReachesTheHeader) {
    game::Brava_GameListeners::Score().OnScoreContinued(70);
    EXPECT_EQ(header->scoreInt, 70);
    // OnScoreContinued sets the score and OnPoints adds to it: 70 + 5 = 75.
    game::Brava_GameListeners::Score().OnPoints(5);
    EXPECT_EQ(header->scoreInt, 75);
    game::Brava_GameListeners::Score().OnNewGame();
    EXPECT_TRUE(header->resetScore);
}

TEST_F(ScreenListenersTest, UnwiredListenersAreQuietDefaults) {
    game::Brava_GameListeners::Clear();
    header->scoreInt = 30;
    // False here, where the wired listener returned true, and the header keeps its 30.
    EXPECT_FALSE(game::Brava_GameListeners::Score().OnTutorialEnded());
    EXPECT_EQ(header->scoreInt, 30);
    EXPECT_FALSE(game::Brava_GameListeners::GameOver().TryAgain());
    EXPECT_FALSE(game::Brava_GameListeners::Session().RunTimePlay().has_value());
    EXPECT_EQ(game::Brava_GameListeners::Look().SpriteData(1), "block_1");
    EXPECT_EQ(game::Brava_GameListeners::Look().SpriteGray(0.5f), "block_10");
}

}  // namespace
