/*
 * Checks what happens between launch and the first game: whether an ad is shown, which kind, and
 * how the start is counted. The launch check decides from a stored flag whether ads are allowed at
 * all; the boot component then waits for the main scene and the kernel, and may wait longer for an
 * interstitial. The screen hooks are replaced by lambdas, so each test controls readiness and
 * counts house ads, while network ads arrive in the fixture's list. The remaining tests cover the
 * events posted at a game's start and the choice between tutorial and normal play.
 */
#include <gtest/gtest.h>

#include "game/settings_general.h"
#include "platform/engine/scene_manager.h"
#include "screen_fixture.h"
#include "support/flow_state.h"

namespace {
using game::Brava_GameState;
using game::FireBaseController2;
using State = Brava_GameState::State;
using screens::Brava_Bootrap;
using screentest::ScreenTest;

class Boot : public ScreenTest {};

// The first call finds no stored flag, writes 1 and keeps ads off. The second call finds the 1 and
// turns them on, so the two calls stand for two launches.
TEST_F(Boot, FirstLaunchShowsNoHomeAdsLaterLaunchesDo) {
    Brava_Bootrap::FirstLaunchCheck();
    EXPECT_FALSE(Brava_Bootrap::isShowHomeAds);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("is_first_startup_app"), 1);
    Brava_Bootrap::FirstLaunchCheck();
    EXPECT_TRUE(Brava_Bootrap::isShowHomeAds);
}

// The two show switches come first, and either one being off ends the choice. Then the ratios draw
// a kind, with 100 to 0 or 0 to 100 making the draw certain, and a kind that can't be shown gives
// way to the other. In the sixth and seventh rows the house ad is expected although its
// availability check says false: as the fallback for an interstitial it is opened regardless of
// that check.
TEST_F(Boot, StartOfAppChoice) {
    struct Case {
        bool showHomeAds, displayHomeAds, interstitialsOn, adReady, houseAdAvailable;
        int64_t homeRatio, networkRatio;
        const char* expectAd;
        bool expectHouseAd;
    } cases[] = {
        {false, true, true, true, true, 100, 0, nullptr, false},     // first launch: nothing
        {true, false, true, true, true, 100, 0, nullptr, false},     // remote switch off
        {true, true, true, true, true, 100, 0, nullptr, true},       // house ad drawn and available
        {true, true, true, true, false, 100, 0, "OnStartApp:2147483647", false},
        {true, true, true, true, true, 0, 100, "OnStartApp:2147483647", false},
        {true, true, false, true, false, 0, 100, nullptr, true},     // interstitials off remotely
        {true, true, true, false, false, 0, 100, nullptr, true},     // no interstitial ready
    };
    for (const Case& c : cases) {
        ads.clear();
        int houseAds = 0;
        Brava_Bootrap::isShowHomeAds = c.showHomeAds;
        FireBaseController2::display_home_ads_value = c.displayHomeAds;
        FireBaseController2::display_intertitial_ads_value = c.interstitialsOn;
        FireBaseController2::home_ads_ratio_value = c.homeRatio;
        FireBaseController2::mobile_network_ads_ratio_value = c.networkRatio;
        screens::Brava_ScreenSdk::isInterstitialAdsReady = [&] { return c.adReady; };
        screens::Brava_ScreenSdk::checkToShowSmartMoreApp = [&] { return c.houseAdAvailable; };
        screens::Brava_ScreenSdk::showSmartMoreApp = [&] { ++houseAds; };
        // A house ad leaves the state at MoreApp, so each row has to start again from Ingame or
        // its state check would see the previous row's result.
        testsupport::EnterState(State::Ingame);
        Brava_Bootrap* boot = Obj("boot")->AddComponent<Brava_Bootrap>();
        boot->ShowMoreApp();
        EXPECT_EQ(houseAds, c.expectHouseAd ? 1 : 0);
        EXPECT_EQ(Brava_GameState::state, c.expectHouseAd ? State::MoreApp : State::Ingame);
        EXPECT_EQ(ads.size(), c.expectAd ? 1u : 0u);
        if (c.expectAd && !ads.empty()) {
            EXPECT_EQ(ads[0], c.expectAd);
        }
        // The hooks hold references to this pass's locals. The object that calls them is
        // destroyed, and a frame run, before those locals go out of scope.
        engine::GameObject::Destroy(boot->gameObject());
        Frames(1);
    }
}

TEST_F(Boot, TheChoiceRunsOnceWhenTheMainSceneAndTheKernelAreReady) {
    bool kernelReady = false;
    int asks = 0;
    screens::Brava_ScreenSdk::kernelLoaded = [&] { return kernelReady; };
    screens::Brava_ScreenSdk::isInterstitialAdsReady = [&] {
        ++asks;
        return true;
    };
    // Must be stored before the component is added, because adding it runs the launch check; the
    // assertion below relies on that.
    engine::PlayerPrefs::SetInt("is_first_startup_app", 1);  // a later launch
    Brava_Bootrap* boot = Obj("boot")->AddComponent<Brava_Bootrap>();
    ASSERT_TRUE(Brava_Bootrap::isShowHomeAds);
    // The registered builder is empty: loading it just makes MainScene the current scene, and
    // Build then creates the objects.
    engine::SceneManager::Register("MainScene", [] {});
    engine::SceneManager::LoadScene("MainScene");
    Build(5);
    Frames(5);
    // The scene is up but the kernel is not, so even the question whether an interstitial is ready
    // must not be asked yet.
    EXPECT_EQ(asks, 0);
    kernelReady = true;
    Frames(1);
    EXPECT_TRUE(boot->moreAppDone());
    const int asked = asks;
    // One choice may ask about readiness more than once, so the exact number is left open. What
    // matters is that it stops growing over the next five frames.
    EXPECT_GE(asked, 1);
    Frames(5);
    EXPECT_EQ(asks, asked);  // once per launch
}

// Waiting makes sense just when the draw could land on the network ad. With ratios 0 to 100 the
// choice is made as soon as an interstitial is ready, here at 2 s, or at the end of
// kInterstitialWait, when the house ad takes its place. With 100 to 0 an interstitial can't be
// drawn, so the choice comes at once.
TEST_F(Boot, TheChoiceWaitsAFewSecondsForAnInterstitialWhenTheDrawCanFallToIt) {
    struct Case {
        const char* name;
        int64_t homeRatio, networkRatio;
        float readyAfter;  // seconds after the kernel; < 0: never
        float expectChoiceAfter;
        bool expectHouseAd;
    } cases[] = {
        {"ready after 2 s", 0, 100, 2, 2, false},
        {"never ready: the house-ad panel at the end of the wait", 0, 100, -1, Brava_Bootrap::kInterstitialWait, true},
        {"the draw always falls to the house ad: no wait", 100, 0, -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads.clear();
        int houseAds = 0;
        float sinceKernel = 0;
        bool kernelReady = false;
        engine::PlayerPrefs::SetInt("is_first_startup_app", 1);  // a later launch
        FireBaseController2::display_home_ads_value = true;
        FireBaseController2::display_intertitial_ads_value = true;
        FireBaseController2::home_ads_ratio_value = c.homeRatio;
        FireBaseController2::mobile_network_ads_ratio_value = c.networkRatio;
        screens::Brava_ScreenSdk::kernelLoaded = [&] { return kernelReady; };
        // Reads the simulated clock by reference, so the answer turns to true during the loop
        // below. A negative readyAfter never does.
        screens::Brava_ScreenSdk::isInterstitialAdsReady = [&] { return c.readyAfter >= 0 && sinceKernel >= c.readyAfter; };
        screens::Brava_ScreenSdk::checkToShowSmartMoreApp = [] { return true; };
        screens::Brava_ScreenSdk::showSmartMoreApp = [&] { ++houseAds; };
        testsupport::EnterState(State::Ingame);
        Brava_Bootrap* boot = Obj("boot")->AddComponent<Brava_Bootrap>();
        engine::SceneManager::Register("MainScene", [] {});
        engine::SceneManager::LoadScene("MainScene");
        Build(5);
        Frames(2);
        kernelReady = true;
        float choiceAfter = -1;
        // Runs at most 480 frames, 8 s at 60 a second. If no choice is made, choiceAfter stays at
        // -1 and the check below fails instead of the test hanging.
        for (int frame = 0; frame < 60 * 8 && choiceAfter < 0; ++frame) {
            Frames(1);
            sinceKernel += 1.0f / 60;
            if (boot->moreAppDone()) choiceAfter = sinceKernel;
        }
        // The clock moves on after each frame, so the choice is seen slightly late; 0.1 s allows
        // about six frames for that.
        EXPECT_NEAR(choiceAfter, c.expectChoiceAfter, 0.1f);
        EXPECT_EQ(houseAds, c.expectHouseAd ? 1 : 0);
        EXPECT_EQ(ads.size(), c.expectHouseAd ? 0u : 1u);
        if (!ads.empty()) {
            EXPECT_EQ(ads[0], "OnStartApp:2147483647");
        }
        engine::GameObject::Destroy(boot->gameObject());
        Frames(1);
    }
}

// The thresholds are strict and not simply cumulative. 500 games are not yet over 500 and post the
// 300 event, 501 posts both, and 101 posts the 100 event without the 10 one. The extra events
// always sit between the two level_up events.
TEST_F(Boot, GameStartEventsByCount) {
    struct Case {
        int games;
        std::vector<std::string> extra;
    } cases[] = {
        {5, {}},
        {11, {"play_game_over_10"}},
        {101, {"play_game_over_100"}},
        {301, {"play_game_over_300"}},
        {501, {"play_game_over_500", "play_game_over_300"}},
        {500, {"play_game_over_300"}},
    };
    for (const Case& c : cases) {
        // Called just to take out earlier events; the comparison below needs the exact list that
        // this one start posts.
        Events("");
        screens::Brava_MainUIController::LogGameStart(c.games, 3);
        std::vector<std::string> names;
        for (const auto& e : eventlog::EventLog::TakeRecent()) names.push_back(e.name);
        std::vector<std::string> expected{"level_up"};
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        expected.push_back("level_up");
        EXPECT_EQ(names, expected) << c.games;
    }
}

TEST_F(Boot, StartUpPicksTutorialOrNormalAndCountsTheGame) {
    // The argument is the number of games already played, and starting up counts one more: 0
    // becomes 1, the number seen in both event texts. No earlier games means the tutorial, four
    // mean normal play.
    Build(0);
    EXPECT_EQ(Brava_GameState::typePlay, Brava_GameState::TypePlay::Tutorial);
    EXPECT_EQ(game::Brava_SettingsGeneral::GetTimePlay(), 1);
    EXPECT_EQ(screens::Brava_MainUIController::timePlay, 1);
    auto levelUps = Events("level_up");
    ASSERT_EQ(levelUps.size(), 2u);
    EXPECT_EQ(levelUps[0].params[0].text, "Play Game 1");
    EXPECT_EQ(levelUps[1].params[0].text, "Replay Game 1");
    EXPECT_TRUE(header->group->gameObject()->activeSelf());
    EXPECT_FALSE(lost->popup->activeSelf());
    DestroyScene();
    Build(4);
    EXPECT_EQ(Brava_GameState::typePlay, Brava_GameState::TypePlay::Normal);
}

}  // namespace
