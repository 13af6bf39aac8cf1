/*
 * Covers how a remote-config key is named, which defaults exist for it and which source answers a
 * lookup. The fixture's controller has its own entries, a shared database and text-keyed entries;
 * merged, they form the map handed to the platform. Before any fetch, a typed lookup prefers the
 * copy stored in PlayerPrefs over the entry's default; after a successful one, a non-empty remote
 * value wins. The lookup tests set FetchStatus and the platform's active values directly instead
 * of stepping frames. The last part shows a label component displaying such a value after three
 * seconds.
 */
#include <gtest/gtest.h>

#include <variant>

#include "platform/engine/player_prefs.h"
#include "sdk/remote_config/remote_config_helper.h"
#include "sdk/remote_config/remote_config_key.h"
#include "sdk/remote_config/remote_fixture.h"

using engine::PlayerPrefs;

namespace {

TEST(RemoteConfigKeyTest, NamesAreTheWireTextsAndNumbersTheAssetValues) {
    struct Case {
        remote_config::RemoteConfigKey key;
        int number;
        const char* name;
    };
    const Case cases[] = {
        {remote_config::RemoteConfigKey::start_level_show_interstitial, 0, "start_level_show_interstitial"},
        {remote_config::RemoteConfigKey::force_disable_test_ads, 12, "force_disable_test_ads"},
        {remote_config::RemoteConfigKey::admob_inter_ad_id, 20, "admob_inter_ad_id"},
        {remote_config::RemoteConfigKey::max_open_ad_id, 34, "max_open_ad_id"},
        {remote_config::RemoteConfigKey::policy_url, 100, "policy_url"},
        {remote_config::RemoteConfigKey::internet_connection_level, 113, "internet_connection_level"},
        {remote_config::RemoteConfigKey::by_level_condition_interstitial_time_gap, 150,
         "by_level_condition_interstitial_time_gap"},
        {remote_config::RemoteConfigKey::by_level_condition_max_native_id, 164, "by_level_condition_max_native_id"},
    };
    for (const auto& c : cases) {
        // The number and the text are both fixed here, so renumbering or renaming one of these
        // keys fails the test.
        EXPECT_EQ(static_cast<int>(c.key), c.number) << c.name;
        EXPECT_EQ(ToString(c.key), c.name);
        EXPECT_EQ(remote_config::RemoteConfigKeyFromString(c.name), c.key);
    }
    size_t count = 0;
    remote_config::AllRemoteConfigKeys(&count);
    // Adding or removing a key changes this total, which has to be updated with it.
    EXPECT_EQ(count, 48u);
    EXPECT_FALSE(remote_config::RemoteConfigKeyFromString("nope").has_value());
}

class LookupTest : public sdktest::SdkTest {
protected:
    remote_config::RemoteConfigController* rc = nullptr;
    remote_config::DefaultRemoteDatabase shared;
    void SetUp() override {
        // The base reset comes first, so the component is created after the statics are cleared
        // and the new platform is installed.
        SdkTest::SetUp();
        rc = Obj("Remote")->AddComponent<remote_config::RemoteConfigController>();
        rc->defaultConfigs.emplace_back(remote_config::RemoteConfigKey::start_level_show_interstitial, 3);
        rc->defaultConfigs.emplace_back(remote_config::RemoteConfigKey::interstitial_time_gap, 0.5f);
        rc->defaultConfigs.emplace_back(remote_config::RemoteConfigKey::show_banner_enable, true);
        rc->defaultConfigs.emplace_back(remote_config::RemoteConfigKey::policy_url, "https://default.example");
        shared.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::start_level_show_interstitial,
                                           99);  // own entry wins
        shared.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::more_game_url, "https://shared.example");
        rc->defaultRemoteDatabase = &shared;
        remote_config::RemoteConfigDefaultByString json;
        json.key = "cross_list";
        json.dataType = remote_config::DataType::Json;
        json.defaultString = "[]";
        // The asset text differs from defaultString, which lets a test show that the asset is what
        // goes into the defaults map.
        json.jsonTextAsset = "{\"apps\":[1,2]}";
        rc->defaultConfigs2.push_back(json);
        remote_config::RemoteConfigDefaultByString jsonWithoutAsset;
        jsonWithoutAsset.key = "orphan";
        jsonWithoutAsset.dataType = remote_config::DataType::Json;
        jsonWithoutAsset.defaultString = "fallback";
        rc->defaultConfigs2.push_back(jsonWithoutAsset);
        rc->defaultConfigs2.emplace_back("free_int", 11);
    }
};

TEST_F(LookupTest, MergedDefaultsInOrderAndTheMapHandedOver) {
    const auto& all = rc->AllDefaultConfigs();
    std::vector<std::string> keys;
    for (const auto* e : all) keys.push_back(e->GetKey());
    // Own entries come first, then shared ones not already present, then text-keyed ones. "orphan"
    // is missing here too, although it is in defaultConfigs2.
    EXPECT_EQ(keys, (std::vector<std::string>{"start_level_show_interstitial", "interstitial_time_gap",
                                              "show_banner_enable", "policy_url", "more_game_url", "cross_list",
                                              "free_int"}));
    ASSERT_TRUE(rc->SetDefaults(nullptr));
    const auto& map = platform->lastDefaults;
    // Points into the platform's recorded map, or is null when the key is absent.
    auto find = [&](const std::string& k) -> const firebase::DefaultValue* {
        for (auto& [key, v] : map)
            if (key == k) return &v;
        return nullptr;
    };
    ASSERT_NE(find("cross_list"), nullptr);
    EXPECT_EQ(std::get<std::string>(*find("cross_list")), "{\"apps\":[1,2]}");
    EXPECT_EQ(find("orphan"), nullptr) << "a Json entry without asset stays out of the map";
    // std::get throws if the variant holds another type, so these lines also check the conversion:
    // int becomes int64_t and the float entry becomes double.
    EXPECT_EQ(std::get<int64_t>(*find("start_level_show_interstitial")), 3);
    EXPECT_DOUBLE_EQ(std::get<double>(*find("interstitial_time_gap")), 0.5);
    EXPECT_EQ(std::get<bool>(*find("show_banner_enable")), true);
    // ...but GetDefault by text still finds it, and its typed fallback is
    // its default text.
    const auto* orphan = rc->GetDefault(std::string("orphan"));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(remote_config::RemoteConfigHelper::GetValueString("orphan"), "fallback");
}

TEST_F(LookupTest, FallbackRuleByFetchStatus) {
    // SetActive makes the values available without a fetch, so the status set by hand is what
    // changes the answer between the steps: the int lookup gives 3, 3 and then 8.
    platform->SetActive({{"start_level_show_interstitial", "8"}, {"interstitial_time_gap", "2.5"},
                         {"show_banner_enable", "off"}, {"policy_url", "https://remote.example"},
                         {"free_int", ""}});
    // Before any fetch finished: defaults, although values are active.
    EXPECT_EQ(
        remote_config::RemoteConfigHelper::GetValueInt(remote_config::RemoteConfigKey::start_level_show_interstitial),
        3);
    EXPECT_FALSE(remote_config::RemoteConfigController::RemoteHasValue(
        remote_config::RemoteConfigKey::start_level_show_interstitial));
    // After a failed fetch RemoteHasValue already reports the active value, but the typed lookup
    // still returns the default, so the two follow different rules.
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::FetchedFail;
    EXPECT_TRUE(remote_config::RemoteConfigController::RemoteHasValue(
        remote_config::RemoteConfigKey::start_level_show_interstitial));
    EXPECT_EQ(
        remote_config::RemoteConfigHelper::GetValueInt(remote_config::RemoteConfigKey::start_level_show_interstitial),
        3);
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::Fetched;
    EXPECT_EQ(
        remote_config::RemoteConfigHelper::GetValueInt(remote_config::RemoteConfigKey::start_level_show_interstitial),
        8);
    EXPECT_DOUBLE_EQ(
        remote_config::RemoteConfigHelper::GetValueDouble(remote_config::RemoteConfigKey::interstitial_time_gap), 2.5);
    // The entry's default is true, so false proves that the remote text "off" was read as a
    // boolean.
    EXPECT_FALSE(
        remote_config::RemoteConfigHelper::GetValueBoolean(remote_config::RemoteConfigKey::show_banner_enable));
    EXPECT_EQ(remote_config::RemoteConfigHelper::GetValueString(remote_config::RemoteConfigKey::policy_url, true),
              "https://remote.example");
    EXPECT_TRUE(remote_config::RemoteConfigHelper::HasKey("policy_url"));
    // An empty remote text is no value: the default entry answers.
    EXPECT_FALSE(remote_config::RemoteConfigController::RemoteHasValue("free_int"));
    EXPECT_EQ(remote_config::RemoteConfigHelper::GetValueInt("free_int"), 11);
}

TEST_F(LookupTest, StoredCopyIsPreferredOverTheEntryDefault) {
    // The copies live under "remote_value_" plus the key's name. Bools are stored as ints, so 0
    // reads back as false against an entry default of true.
    PlayerPrefs::SetInt("remote_value_start_level_show_interstitial", 6);
    PlayerPrefs::SetInt("remote_value_show_banner_enable", 0);
    EXPECT_EQ(
        remote_config::RemoteConfigHelper::GetValueInt(remote_config::RemoteConfigKey::start_level_show_interstitial),
        6);
    EXPECT_FALSE(
        remote_config::RemoteConfigHelper::GetValueBoolean(remote_config::RemoteConfigKey::show_banner_enable));
    // GetDefault hands out the entry itself, and GetDefaultInt(false) returns its own 3 rather
    // than the stored 6.
    const auto* entry = rc->GetDefault(remote_config::RemoteConfigKey::start_level_show_interstitial, true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetDefaultInt(false), 3);
}

TEST_F(LookupTest, KeyWithoutDefaultGivesEmptyValuesAndIsReported) {
    // replace_level has no entry in either default source, so the lookup falls to 0 and logs an
    // error.
    EXPECT_EQ(remote_config::RemoteConfigHelper::GetValueInt(remote_config::RemoteConfigKey::replace_level), 0);
    EXPECT_EQ(CountLog("Service:Norva not found remote config replace_level", true), 1);
    EXPECT_EQ(remote_config::RemoteConfigHelper::GetValueString(remote_config::RemoteConfigKey::replace_level, false),
              "");
    // CountLog adds up lines since the last ClearLog, so 1 is still the line from the int lookup
    // above.
    EXPECT_EQ(CountLog("not found remote config replace_level"), 1) << "silent when logging is off";
    EXPECT_DOUBLE_EQ(remote_config::RemoteConfigHelper::GetValueDouble("unknown_key"), 0.0);
    EXPECT_FALSE(remote_config::RemoteConfigHelper::GetValueBoolean("unknown_key"));
    EXPECT_EQ(CountLog("not found remote config unknown_key", true), 2);
}

TEST_F(LookupTest, GetValueByKeyComplainsBeforeAFetchHasFinished) {
    remote_config::RemoteConfigController::GetValue(remote_config::RemoteConfigKey::policy_url);
    EXPECT_EQ(CountLog("don't call if not initialized'", true), 1);
    // A failed fetch counts as finished here: the second call adds no line, so the running count
    // stays at 1.
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::FetchedFail;
    remote_config::RemoteConfigController::GetValue(remote_config::RemoteConfigKey::policy_url);
    EXPECT_EQ(CountLog("don't call if not initialized'", true), 1);
}

TEST_F(LookupTest, SavePlayerPrefKeepsTypedCopiesButNothingForJson) {
    ASSERT_TRUE(rc->SetDefaults(nullptr));
    platform->SetActive({{"start_level_show_interstitial", "8"}, {"interstitial_time_gap", "0.1"},
                         {"show_banner_enable", "no"}, {"policy_url", "https://r.example"},
                         {"cross_list", "{\"apps\":[3]}"}});
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::FetchedFail;
    for (const auto* e : rc->AllDefaultConfigs()) e->SavePlayerPref();
    EXPECT_FALSE(PlayerPrefs::HasKey("remote_value_start_level_show_interstitial")) << "only after a success";
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::Fetched;
    for (const auto* e : rc->AllDefaultConfigs()) e->SavePlayerPref();
    EXPECT_EQ(PlayerPrefs::GetInt("remote_value_start_level_show_interstitial"), 8);
    // PlayerPrefs keeps a float, so 0.1 is compared with float precision.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("remote_value_interstitial_time_gap"), 0.1f);
    // The fallback -1 separates a stored 0 from a missing entry.
    EXPECT_EQ(PlayerPrefs::GetInt("remote_value_show_banner_enable", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("remote_value_policy_url"), "https://r.example");
    // cross_list has an active remote text as well, yet a Json entry leaves no copy.
    EXPECT_FALSE(PlayerPrefs::HasKey("remote_value_cross_list"));
}

}  // namespace

#include "platform/engine/ui.h"
#include "sdk/remote_config/text_remote_config.h"

namespace {

class TextRemoteConfigTest : public sdktest::SdkTest {};

TEST_F(TextRemoteConfigTest, ShowsTheRemoteValueAfterThreeSeconds) {
    // Neither a kernel nor a Firebase service is created, so the label must manage with the
    // entries' defaults.
    auto* rc = Obj("Remote")->AddComponent<remote_config::RemoteConfigController>();
    rc->defaultConfigs.emplace_back(remote_config::RemoteConfigKey::interstitial_time_gap, 0.25f);
    rc->defaultConfigs2.emplace_back("free_gap", 2.0f);
    auto* go = Obj("Label");
    auto* text = go->AddComponent<engine::UIText>();
    auto* check = go->AddComponent<remote_config::TextRemoteConfig>();
    check->key = remote_config::RemoteConfigKey::interstitial_time_gap;
    // 2.9 seconds stay below the delay; the next 0.2 bring the total to 3.1 and past it.
    Seconds(2.9);
    EXPECT_EQ(text->text, "");
    Seconds(0.2);
    EXPECT_EQ(text->text, "interstitial_time_gap= 0.25");
    // Changing the fields after the first display takes effect on the next frame, so the text is
    // rebuilt while the component runs.
    check->useString = true;
    check->stringKey = "free_gap";
    Frames(1);
    // The enum key's name stays as the prefix; the text key and its value follow, with 2.0 printed
    // as 2.
    EXPECT_EQ(text->text, "interstitial_time_gap= free_gap 2");
    EXPECT_EQ(remote_config::SharedRemoteConfigController::fetchStatus(), std::string("NotStarted"));
    EXPECT_FALSE(kernel::Kernel::kernelReady());
}

}  // namespace
