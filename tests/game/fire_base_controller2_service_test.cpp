#include <algorithm>

#include "game/fire_base_controller2.h"
#include "game/grid_controller.h"
#include "game/main_game_controller.h"
#include "sdk/remote_config/remote_fixture.h"

namespace {

using Record = game::FireBaseController2;

// The game's remote-config service started on the SDK's object, as the
// loading scene builds it, against a scripted Firebase platform.
class FireBaseController2ServiceTest : public sdktest::RemoteTest {
protected:
    void SetUp() override {
        sdktest::RemoteTest::SetUp();
        Record::ResetToInitialValues();
    }
    void TearDown() override {
        Record::ResetToInitialValues();
        sdktest::RemoteTest::TearDown();
    }
    void StartGameService() {
        Start<::FireBaseController2>([](remote_config::RemoteConfigController&) {});
    }
    bool Offered(const std::string& key, firebase::DefaultValue& out) {
        for (const auto& [k, v] : platform->lastDefaults)
            if (k == key) {
                out = v;
                return true;
            }
        return false;
    }
};

TEST_F(FireBaseController2ServiceTest, FirstFetchRefreshesTheRecordAndItsStoredCopies) {
    platform->remote = {{"score_line_1", "20"}, {"number_line_special", "4"}, {"display_video_ads", "true"}};
    StartGameService();
    Frames(5);
    EXPECT_EQ(Record::score_line_1_value, 20);
    EXPECT_EQ(Record::number_line_special_value, 4);
    EXPECT_TRUE(Record::display_video_ads_value);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("score_line_1"), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetString("display_video_ads"), "TRUE");
    EXPECT_TRUE(EventSent("firebase_analytics", "app_started"));
    EXPECT_EQ(kernel::Kernel::Resolve<remote_config::FireBaseController>(), fb);
}

TEST_F(FireBaseController2ServiceTest, FailedFirstFetchStillRefreshesFromTheDefaults) {
    platform->outcome = sdktest::AutoFirebasePlatform::Outcome::Failure;
    Record::score_line_2_value = 999;  // as if changed; the refresh takes the registered default
    engine::PlayerPrefs::SetInt("score_line_2", 41);
    StartGameService();
    Frames(5);
    EXPECT_EQ(Record::score_line_2_value, 41);
    EXPECT_EQ(Record::score_line_1_value, 15);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("score_line_1"), 15);
}

TEST_F(FireBaseController2ServiceTest, NextStartOffersLastFetchedValueWhileTheRecordKeepsItsInitialValue) {
    platform->remote = {{"score_line_1", "20"}};
    StartGameService();
    Frames(5);
    ASSERT_EQ(engine::PlayerPrefs::GetInt("score_line_1"), 20);

    // A new run of the app with the same store; this time the fetch hangs.
    engine::GameObject::Destroy(go);
    Frames(1);
    ResetRun();
    Record::ResetToInitialValues();
    platform->outcome = sdktest::AutoFirebasePlatform::Outcome::Pending;
    StartGameService();
    Frames(5);
    firebase::DefaultValue offered;
    ASSERT_TRUE(Offered("score_line_1", offered));
    ASSERT_TRUE(std::holds_alternative<int64_t>(offered));
    EXPECT_EQ(std::get<int64_t>(offered), 20);
    EXPECT_EQ(Record::score_line_1_value, 15);
}

// The refresh reaches a game under way: its next drop or deal plays by the
// new values, as it did when the rules read the record at each drop.
TEST_F(FireBaseController2ServiceTest, TheRefreshHandsTheGameInPlayItsNewTuning) {
    engine::GameObject* scene = Obj("Game");
    auto* hub = scene->AddComponent<game::Brava_MainGameController>();
    hub->grid = scene->AddComponent<game::Brava_GridController>();
    hub->HandRules();  // the game's start, before the first fetch
    EXPECT_EQ(hub->grid->model.Rules(), game::RulesConfig{});

    platform->remote = {{"score_line_1", "20"}, {"number_play_exception", "1"}, {"display_home_ads", "false"}};
    StartGameService();
    Frames(5);
    game::RulesConfig refreshed;
    refreshed.scoreLine[0] = 20;
    refreshed.numberPlayException = 1;
    EXPECT_EQ(hub->grid->model.Rules(), refreshed);
    engine::GameObject::Destroy(scene);
    Frames(1);
}

}  // namespace
