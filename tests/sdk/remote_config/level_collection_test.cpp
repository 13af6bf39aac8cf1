/*
 * Checks values chosen by player level, from the bare lookup over a threshold list, through the
 * JSON reader, to the controller that loads the lists after a fetch. Remote text with a "data"
 * array of key and value pairs becomes a list of conditions; a lookup then returns the value of
 * the highest threshold the level has reached, or the caller's default. Lists need ascending keys,
 * because the walk stops at the first threshold above the level.
 */
#include <gtest/gtest.h>

#include "sdk/remote_config/level_collection_json.h"
#include "sdk/remote_config/level_lookup.h"
#include "sdk/remote_config/remote_fixture.h"

namespace {

TEST(LevelLookupTest, HighestThresholdNotAboveTheLevel) {
    const std::optional<std::vector<remote_config::IntKeyCondition>> data =
        std::vector<remote_config::IntKeyCondition>{{{0}, 30}, {{10}, 20}, {{50}, 10}};
    struct Case {
        int level;
        int expected;
    };
    // Both sides of each threshold are tried. Level 49 passes keys 0 and 10 and stops at 50,
    // giving 20; level 50 reaches the last key and gives 10.
    for (const Case c : {Case{0, 30}, Case{9, 30}, Case{10, 20}, Case{49, 20}, Case{50, 10}, Case{100, 10}})
        EXPECT_EQ(remote_config::ValueForLevel(data, c.level, 45), c.expected) << c.level;

    // The lowest key is 5, so level 3 has reached no threshold and the default 45 is returned. An
    // absent list and an empty one end the same way.
    const std::optional<std::vector<remote_config::IntKeyCondition>> fromFive =
        std::vector<remote_config::IntKeyCondition>{{{5}, 1}};
    EXPECT_EQ(remote_config::ValueForLevel(fromFive, 3, 45), 45);
    EXPECT_EQ(remote_config::ValueForLevel(std::optional<std::vector<remote_config::IntKeyCondition>>{}, 3, 45), 45);
    EXPECT_EQ(
        remote_config::ValueForLevel(
            std::optional<std::vector<remote_config::IntKeyCondition>>{std::vector<remote_config::IntKeyCondition>{}},
            3, 45),
        45);
    // The walk stops at the first threshold above the level.
    const std::optional<std::vector<remote_config::IntKeyCondition>> unordered =
        std::vector<remote_config::IntKeyCondition>{{{0}, 1}, {{20}, 2}, {{5}, 3}};
    // Key 0 gives 1, then key 20 exceeds 10 and ends the walk; key 5 would qualify but isn't
    // reached, so the answer is 1 and not 3.
    EXPECT_EQ(remote_config::ValueForLevel(unordered, 10, 0), 1);
}

TEST(LevelCollectionJsonTest, ReadsDataAndRefusesMalformedText) {
    std::string error;
    auto ints = remote_config::level_collection_json::ParseInt(
        R"({"data":[{"key":0,"value":30},{"key":10,"value":20}],"x":1})", &error);
    ASSERT_TRUE(ints.has_value());
    ASSERT_EQ(ints->size(), 2u);
    EXPECT_EQ((*ints)[1].key, 10);
    EXPECT_EQ((*ints)[1].value, 20);
    auto texts =
        remote_config::level_collection_json::ParseString(R"({"data":[{"key":3,"value":"ca-app-1"}]})", &error);
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ((*texts)[0].value, "ca-app-1");
    // In order: cut-off text, an array as the root, data that isn't an array, a text key, a text
    // value where a number is needed, and an element that isn't an object.
    for (const char* bad : {"{\"data\":[", "[1,2]", "{\"data\":5}", "{\"data\":[{\"key\":\"a\",\"value\":1}]}",
                            "{\"data\":[{\"key\":1,\"value\":\"x\"}]}", "{\"data\":[3]}"}) {
        error.clear();
        EXPECT_FALSE(remote_config::level_collection_json::ParseInt(bad, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

class LevelCollectionTest : public sdktest::RemoteTest {
protected:
    // Registers the collections by value type and gives each key a default entry. The controller
    // gets a raw pointer to shared, which is a fixture member and so outlasts the test body.
    void Configure(remote_config::RemoteConfigController& c) {
        shared.listIntCollectionKeys = {remote_config::RemoteConfigKey::by_level_condition_interstitial_time_gap};
        shared.listStringCollectionKeys = {remote_config::RemoteConfigKey::by_level_condition_admob_banner_id,
                                           remote_config::RemoteConfigKey::by_level_condition_admob_open_id};
        shared.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::by_level_condition_interstitial_time_gap,
                                           "");
        shared.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::by_level_condition_admob_banner_id, "");
        shared.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::by_level_condition_admob_open_id, "");
        c.defaultRemoteDatabase = &shared;
    }
};

TEST_F(LevelCollectionTest, CollectionsLoadAfterTheFetchAndAnswerByLevel) {
    platform->remote = {
        {"by_level_condition_interstitial_time_gap", R"({"data":[{"key":0,"value":30},{"key":10,"value":20},{"key":50,"value":10}]})"},
        {"by_level_condition_admob_banner_id", R"({"data":[{"key":5,"value":"banner-5"}]})"},
    };
    Start([&](remote_config::RemoteConfigController& c) { Configure(c); });
    EXPECT_EQ(rc->GetValueByLevel(remote_config::RemoteConfigKey::by_level_condition_interstitial_time_gap, 100, 45),
              45)
        << "before the fetch every lookup gives its default";
    EXPECT_EQ(rc->GetIntCollectionByKey(remote_config::RemoteConfigKey::by_level_condition_interstitial_time_gap),
              nullptr);
    Frames(3);
    ASSERT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::Fetched);
    const auto key = remote_config::RemoteConfigKey::by_level_condition_interstitial_time_gap;
    EXPECT_EQ(rc->GetValueByLevel(key, 0, 45), 30);
    EXPECT_EQ(rc->GetValueByLevel(key, 9, 45), 30);
    EXPECT_EQ(rc->GetValueByLevel(key, 10, 45), 20);
    EXPECT_EQ(rc->GetValueByLevel(key, 100, 45), 10);
    // The next overload takes no level and reads it from PlayerPrefs: 12 lies between keys 10 and
    // 50, which gives 20.
    engine::PlayerPrefs::SetInt("user_property_level", 12);
    EXPECT_EQ(rc->GetValueByLevel(key, 45), 20) << "the stored player level";
    EXPECT_EQ(rc->GetValueByLevel(remote_config::RemoteConfigKey::by_level_condition_admob_banner_id, 3, "dflt"),
              "dflt");
    EXPECT_EQ(rc->GetValueByLevel(remote_config::RemoteConfigKey::by_level_condition_admob_banner_id, 5, "dflt"),
              "banner-5");
    // Listed as a collection but given no remote text, so the default answers; the key on the next
    // line isn't listed at all and has no collection object.
    EXPECT_EQ(rc->GetValueByLevel(remote_config::RemoteConfigKey::by_level_condition_admob_open_id, 5, "dflt"), "dflt");
    EXPECT_EQ(rc->GetIntCollectionByKey(remote_config::RemoteConfigKey::by_level_condition_max_banner_id), nullptr);
}

TEST_F(LevelCollectionTest, MalformedCollectionIsReportedAndTheOthersStillLoad) {
    // The first text lacks its closing bracket and brace. One bad collection must not stop the
    // loading of the ones after it.
    platform->remote = {
        {"by_level_condition_interstitial_time_gap", R"({"data":[{"key":0,"value":30})"},
        {"by_level_condition_admob_banner_id", R"({"data":[{"key":0,"value":"banner-0"}]})"},
    };
    Start([&](remote_config::RemoteConfigController& c) { Configure(c); });
    Frames(3);
    EXPECT_EQ(CountLog("level collection by_level_condition_interstitial_time_gap", true), 1);
    int nonFatal = 0;
    for (const auto& e : Events())
        if (e.service == "crashlytics" && e.kind == "non_fatal") ++nonFatal;
    EXPECT_EQ(nonFatal, 1);
    EXPECT_EQ(rc->GetValueByLevel(remote_config::RemoteConfigKey::by_level_condition_interstitial_time_gap, 3, 45), 45);
    EXPECT_EQ(rc->GetValueByLevel(remote_config::RemoteConfigKey::by_level_condition_admob_banner_id, 3, "dflt"),
              "banner-0");
}

TEST_F(LevelCollectionTest, EmptyRemoteTextClearsTextCollectionsAndKeepsIntOnes) {
    // Built by hand with data already in place, outside the controller, so that Load's effect on
    // old data can be seen.
    remote_config::IntByLevelCollectionRemote ints;
    ints.key = remote_config::RemoteConfigKey::by_level_condition_interstitial_time_gap;
    ints.data = std::vector<remote_config::IntKeyCondition>{{{0}, 7}};
    remote_config::StringByLevelCollectionRemote texts;
    texts.key = remote_config::RemoteConfigKey::by_level_condition_admob_banner_id;
    texts.data = std::vector<remote_config::StringByCondition>{{{0}, "x"}};
    Start([&](remote_config::RemoteConfigController& c) { Configure(c); });
    // Set by hand without stepping a frame, so Load sees a finished fetch but no remote text.
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::Fetched;
    // Load returns an empty optional in both cases; what differs is data, which the int collection
    // keeps and the text collection resets.
    EXPECT_FALSE(ints.Load().has_value());
    EXPECT_FALSE(texts.Load().has_value());
    ASSERT_TRUE(ints.data.has_value());
    EXPECT_EQ(ints.data->size(), 1u);
    EXPECT_FALSE(texts.data.has_value());
}

}  // namespace
