/*
 * Checks that BestScore keeps the stored best and the model's best in step on loading, after a
 * count-up, when a game is settled and on clearing.
 */
#include "game/best_score.h"

#include <gtest/gtest.h>

#include "game/rules/game_model.h"
#include "game/settings_general.h"
#include "platform/engine/player_prefs.h"

namespace {

using game::BestScore;
using game::Brava_SettingsGeneral;
using game::GameModel;

class BestScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend is reset before the wipe, so DeleteAll clears the store the test will use
        // and no best carries over.
        engine::PlayerPrefs::SetBackend(nullptr);
        engine::PlayerPrefs::DeleteAll();
    }
    GameModel model;
};

TEST_F(BestScoreTest, TheStoreAndTheModelMoveTogether) {
    Brava_SettingsGeneral::SetBest(50);
    BestScore::Load(model);
    EXPECT_EQ(model.Best(), 50);

    // Equalling the best is not beating it: 50 against 50 changes nothing, 80 does.
    EXPECT_FALSE(BestScore::CountUpEnded(model, 50));
    EXPECT_FALSE(model.IsOverBest());
    EXPECT_TRUE(BestScore::CountUpEnded(model, 80));
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 80);
    EXPECT_TRUE(model.IsOverBest());

    model.SetScore(120);
    EXPECT_EQ(BestScore::Settle(model), 120);
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 120);

    BestScore::Clear(model);
    EXPECT_EQ(model.Best(), 0);
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 0);
}

TEST_F(BestScoreTest, ALostGameBelowTheBestStoresTheBestUnchanged) {
    Brava_SettingsGeneral::SetBest(300);
    BestScore::Load(model);
    model.SetScore(90);
    EXPECT_EQ(BestScore::Settle(model), 300);
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 300);
}

}  // namespace
