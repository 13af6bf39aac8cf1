/*
 * Pins down the remote config defaults that the ads layer brings along, first as plain data and
 * then through a booted ads manager. The first test looks for duplicate keys and merges the
 * defaults into a game's own database. The second feeds a per level list through the remote
 * platform and watches how ShowInterstitial and CheckConditionTimeGap use it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "sdk/ads/ads_fixture.h"
#include "sdk/ads/ads_remote_defaults.h"

namespace {

TEST(AdsRemoteDefaultsTest, OneEntryPerKeyAndAddingKeepsExistingOnes) {
    const auto& d = ads::AdsRemoteDefaults::Database();
    std::set<std::string> keys;
    for (const auto& e : d.defaultConfigs) EXPECT_TRUE(keys.insert(e.GetKey()).second) << e.GetKey();
    for (const char* k : {"interstitial_time_gap", "seconds_to_dispose_ads", "start_level_show_interstitial",
                          "mediation_platform", "load_native_ads", "use_open_ads_as_interstitial",
                          "force_disable_test_ads", "admob_inter_ad_id", "by_level_condition_admob_open_id"})
        EXPECT_EQ(keys.count(k), 1u) << k;

    remote_config::DefaultRemoteDatabase game;
    // The game sets 45 before AddTo runs. A single surviving entry that still holds 45 shows that
    // the merge skips a key already present, rather than appending a second one or overwriting the
    // first.
    game.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::interstitial_time_gap, 45);
    game.listIntCollectionKeys.push_back(remote_config::RemoteConfigKey::by_level_condition_interstitial_time_gap);
    ads::AdsRemoteDefaults::AddTo(game);
    int gaps = 0;
    for (const auto& e : game.defaultConfigs)
        if (e.key == remote_config::RemoteConfigKey::interstitial_time_gap) {
            ++gaps;
            EXPECT_EQ(e.defaultInt, 45) << "the game's own entry wins";
        }
    EXPECT_EQ(gaps, 1);
    EXPECT_EQ(game.listIntCollectionKeys.size(), 1u);
    EXPECT_EQ(game.listStringCollectionKeys.size(), d.listStringCollectionKeys.size());
}

class ByLevelGapTest : public adstest::AdsTest {};

TEST_F(ByLevelGapTest, TheGapFollowsTheLevelWhileTheMessageNamesThePlainValue) {
    platform->remote["by_level_condition_interstitial_time_gap"] =
        R"({"data":[{"key":0,"value":5},{"key":10,"value":60}]})";
    remoteSetup = [](remote_config::RemoteConfigController& c) {
        c.defaultRemoteDatabase = &ads::AdsRemoteDefaults::Database();
    };
    BootLoaded();
    EXPECT_EQ(CountLog("not found remote config"), 0) << "every key the ads layer reads has a default";
    ASSERT_TRUE(ads->ShowInterstitial("GameOver", false, INT_MAX));
    fake->lastInterstitial->FireOpened();
    Seconds(1);
    fake->lastInterstitial->FireClosed();
    // Of the 40 s in the log line, 1 s passed with the ad open and 39 s after it closed. 40 lies
    // between the plain gap of 30 and the 60 of the last entry, so only the per level value can
    // cause the refusal.
    Seconds(39);
    ClearLog();
    EXPECT_FALSE(ads->CheckConditionTimeGap(INT_MAX)) << "the last entry: 60 s";
    EXPECT_FALSE(ads->ShowInterstitial("GameOver", false, INT_MAX));
    EXPECT_EQ(CountLog("Time gap invalid 40"), 1);
    EXPECT_EQ(CountLog("< interstitial_time_gap=30)"), 1);
    EXPECT_TRUE(ads->CheckConditionTimeGap(5)) << "below level 10: 5 s";
    EXPECT_TRUE(ads->ShowInterstitial("GameOver", false, 5));
}

}  // namespace
