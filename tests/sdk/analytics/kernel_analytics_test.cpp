/*
 * Tests the static logging shortcuts and the creator that prefills event objects. A shortcut sends
 * to analytics, attribution or both, and each test reads the two channels separately after a Take.
 * Level and mode come from a retriever registered on Kernel, with stored user properties as the
 * fallback. The shortcuts' analytics half depends on DependencyStatusAvailable, while event
 * objects made by the creator depend on FirebaseReady, so a test has to set the flag that matches
 * its path.
 */
#include <gtest/gtest.h>

#include "analytics_test_support.h"
#include "sdk/analytics/kernel_analytics.h"
#include "sdk/analytics/norva_log_creator.h"
#include "sdk/kernel/kernel.h"
#include "sdk/remote_config/fire_base_controller.h"

namespace {

using analyticstest::Filter;
using analyticstest::FindParam;
using analyticstest::ParamNames;
using Names = std::vector<std::string>;

// A retriever as a game would supply it.
struct FixedRetriever : kernel::ILogParameterValueRetriever {
    // The expected level 14 and mode "classic" in the tests below come from here.
    int Level() const override { return 14; }
    std::string Mode() const override { return "classic"; }
};

class Shortcuts : public analyticstest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        remote_config::FireBaseController::DependencyStatusAvailable = true;
        // Kernel keeps a plain pointer to a member of this fixture, so TearDown must clear it
        // before the fixture is destroyed; otherwise later code would follow a dangling pointer.
        kernel::Kernel::ParameterValueRetriever = &retriever;
    }
    void TearDown() override {
        remote_config::FireBaseController::DependencyStatusAvailable = false;
        kernel::Kernel::ParameterValueRetriever = nullptr;
        AnalyticsTest::TearDown();
    }
    FixedRetriever retriever;
};

TEST_F(Shortcuts, InterstitialGoesToAnalyticsThenAttributionTwice) {
    Norva::KernelAnalytics::LogInterstitial("GameOver",
                                            {kernel::LogParameter(std::string("ad_source"), std::string("admob"))});
    const auto all = Take();
    const auto fb = Filter(all, "analytics");
    ASSERT_EQ(fb.size(), 1u);
    EXPECT_EQ(fb[0].name, "show_interstitial");
    // The shortcut puts the caller's extras first and its own fields after them, the reverse of
    // the event objects made by the creator.
    EXPECT_EQ(ParamNames(fb[0]), (Names{"ad_source", "placement", "level", "mode"}));
    EXPECT_EQ(FindParam(fb[0], "level")->intValue, 14);
    EXPECT_EQ(FindParam(fb[0], "mode")->text, "classic");

    const auto af = Filter(all, "attribution");
    // The first attribution event carries the full list plus the ad type. The second has only the
    // event name and no parameters.
    ASSERT_EQ(af.size(), 2u);
    EXPECT_EQ(af[0].name, "af_ad_view");
    EXPECT_EQ(ParamNames(af[0]), (Names{"ad_source", "placement", "level", "mode", "af_adrev_ad_type"}));
    EXPECT_EQ(FindParam(af[0], "level")->text, "");  // numbers carry no text
    EXPECT_EQ(FindParam(af[0], "af_adrev_ad_type")->text, "show_interstitial");
    EXPECT_EQ(af[1].name, "show_interstitial");
    EXPECT_TRUE(af[1].params.empty());
}

TEST_F(Shortcuts, VideoStartAndShow) {
    Norva::KernelAnalytics::LogStartVideo("Revive");
    auto all = Take();
    ASSERT_EQ(Filter(all, "analytics").size(), 1u);
    EXPECT_EQ(ParamNames(Filter(all, "analytics")[0]), (Names{"placement"}));
    const auto af = Filter(all, "attribution");
    ASSERT_EQ(af.size(), 1u);
    // Analytics gets just the placement, while attribution gets the event under the name
    // show_video with an ad type added.
    EXPECT_EQ(af[0].name, "show_video");
    EXPECT_EQ(FindParam(af[0], "af_adrev_ad_type")->text, "video");

    // The show shortcut reaches analytics only; attribution already had its event from the start
    // shortcut.
    Norva::KernelAnalytics::LogShowVideo("Revive");
    all = Take();
    EXPECT_EQ(Filter(all, "analytics").size(), 1u);
    EXPECT_TRUE(Filter(all, "attribution").empty());
}

TEST_F(Shortcuts, TutorialStepNames) {
    // An index of 0 or more is appended to the name, so step 0 gives "start_tutorial_0". With -1
    // the name has no suffix.
    const std::pair<int, const char*> starts[] = {{0, "start_tutorial_0"}, {3, "start_tutorial_3"}, {-1, "start_tutorial"}};
    for (const auto& [index, name] : starts) {
        Norva::KernelAnalytics::LogStartTutorial(index);
        const auto all = Take();
        ASSERT_EQ(Filter(all, "analytics").size(), 1u);
        EXPECT_EQ(Filter(all, "analytics")[0].name, name);
        ASSERT_EQ(Filter(all, "attribution").size(), 1u);
        EXPECT_EQ(Filter(all, "attribution")[0].name, name);
    }
    // Empties the log so that the two checks below see only lines written by the finish calls. The
    // numbered finish writes no such line and the one without a number does.
    engine::Log::Drain();
    Norva::KernelAnalytics::LogFinishTutorial(2);
    EXPECT_EQ(Filter(Take(), "analytics")[0].name, "finish_tutorial_2");
    EXPECT_FALSE(analyticstest::LogHas(engine::Log::Drain(), "LogFinishTutorial"));
    Norva::KernelAnalytics::LogFinishTutorial(-1);
    EXPECT_EQ(Filter(Take(), "attribution")[0].name, "finish_tutorial");
    EXPECT_TRUE(analyticstest::LogHas(engine::Log::Drain(), "LogFinishTutorial"));
}

TEST_F(Shortcuts, AnalyticsHalfDroppedWhileThePlatformIsUnavailable) {
    // Only the analytics half is lost. Both attribution events still go out, and a log line
    // records the drop.
    remote_config::FireBaseController::DependencyStatusAvailable = false;
    Norva::KernelAnalytics::LogInterstitial("GameOver");
    const auto all = Take();
    EXPECT_TRUE(Filter(all, "analytics").empty());
    EXPECT_EQ(Filter(all, "attribution").size(), 2u);
    EXPECT_TRUE(analyticstest::LogHas(engine::Log::Drain(), "Firebase Not ready to log event"));
}

TEST_F(Shortcuts, FirebaseAndAppsFlyerByEnumeration) {
    // The enumerator's own name becomes the event or parameter name, so renaming one changes what
    // is reported.
    Norva::KernelAnalytics::LogFirebase(kernel::EventNameEnum::remove_ads_success);
    Norva::KernelAnalytics::LogFirebase(kernel::EventNameEnum::click_shop,
                                        {kernel::LogParameter(kernel::ParameterEnum::action, "open")});
    Norva::KernelAnalytics::LogAppFlyer(kernel::EventNameEnumForAf::video_rewarded,
                                        {kernel::LogParameter(kernel::ParameterEnum::placement, "Revive"),
                                         kernel::LogParameter(kernel::ParameterEnum::level, 3)});
    const auto all = Take();
    const auto fb = Filter(all, "analytics");
    ASSERT_EQ(fb.size(), 2u);
    EXPECT_EQ(fb[0].name, "remove_ads_success");
    EXPECT_EQ(FindParam(fb[1], "action")->text, "open");
    const auto af = Filter(all, "attribution");
    ASSERT_EQ(af.size(), 1u);
    EXPECT_EQ(af[0].name, "video_rewarded");
    EXPECT_EQ(FindParam(af[0], "placement")->text, "Revive");
    EXPECT_EQ(FindParam(af[0], "level")->text, "");
}

TEST_F(Shortcuts, CreatorFillsLevelAndModeAndCopiesExtras) {
    // The Post call further down checks this flag, not the dependency status that the fixture
    // sets.
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    // An enumerated placement is turned into its name as text, and level and mode are filled in
    // from the retriever.
    auto inter = Norva::NorvaLogCreator::CreateDefaultLogInterstitial(kernel::ParameterValue::IntersAds);
    EXPECT_EQ(inter.placement, "IntersAds");
    EXPECT_EQ(inter.level, 14);
    EXPECT_EQ(inter.mode, "classic");

    auto video = Norva::NorvaLogCreator::CreateDefaultLogRewarded(
        "Revive", {kernel::LogParameter(std::string("coins"), 50), kernel::LogParameter(std::string("double"), true)});
    // Extras are copied with their types kept: 50 stays an integer and is not turned into text.
    ASSERT_EQ(video._extra.size(), 2u);
    EXPECT_EQ(video._extra[0].type, kernel::ParamType::IntType);
    EXPECT_EQ(video._extra[0].intValue, 50);
    video.Post(false);
    const auto fb = Filter(Take(), "analytics");
    ASSERT_EQ(fb.size(), 1u);
    EXPECT_EQ(fb[0].name, "video_rewarded");
    // Extras come last here, after the connection type that Post adds.
    EXPECT_EQ(ParamNames(fb[0]), (Names{"placement", "level", "mode", "network_connect_type", "coins", "double"}));
    EXPECT_EQ(FindParam(fb[0], "double")->text, "True");

    // Without a retriever chosen yet, the stored user properties answer.
    kernel::Kernel::ParameterValueRetriever = nullptr;
    engine::PlayerPrefs::SetInt("user_property_level", 5);
    engine::PlayerPrefs::SetString("user_property_mode", "classic");
    // The level is now 5 from the stored property and no longer the retriever's 14.
    EXPECT_EQ(Norva::NorvaLogCreator::CreateDefaultLogInterstitial("GameOver").level, 5);
}

}  // namespace
