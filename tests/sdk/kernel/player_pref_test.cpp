/*
 * Checks values kept in PlayerPrefs: plain integers and strings, and remote ones that choose
 * between a remote-config value, the stored value and a default. For the remote ones the static
 * FetchStatus steers the choice, and reading Value after a fetch can write the result back, which
 * carries a remote setting over to the next start. Tests set the status and the platform's active
 * config by hand, then compare what Value returns with what is stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/player_prefs.h"
#include "sdk/kernel/player_pref_int.h"
#include "sdk/kernel/player_pref_string.h"
#include "sdk/remote_config/player_pref_remote_array_int.h"
#include "sdk/remote_config/player_pref_remote_bool.h"
#include "sdk/remote_config/player_pref_remote_float.h"
#include "sdk/remote_config/player_pref_remote_int.h"
#include "sdk/remote_config/player_pref_remote_string.h"
#include "sdk/remote_config/sdk_fixture.h"

using engine::PlayerPrefs;

namespace {

class PlayerPrefTest : public sdktest::SdkTest {};

TEST_F(PlayerPrefTest, IntNotifiesOnlyOnRealChanges) {
    kernel::PlayerPrefInt p("counter");
    std::vector<int> seen;
    p.OnChanged = [&](int v) { seen.push_back(v); };
    EXPECT_EQ(p.Value(), 0);
    // The absent key already reads as 0, so this is no change: the callback stays silent and the
    // key is not created.
    p.SetValue(0);  // absent counts as 0
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("counter"));
    p.SetValue(5);
    // Equal to the stored value, so the callback is not called again and seen keeps a single 5.
    p.SetValue(5);
    EXPECT_EQ(seen, std::vector<int>{5});
    EXPECT_EQ(PlayerPrefs::GetInt("counter"), 5);
}

TEST_F(PlayerPrefTest, BoolValueOnAKeyHolding7ChangesNothing) {
    PlayerPrefs::SetInt("flag", 7);
    kernel::PlayerPrefInt p("flag");
    int calls = 0;
    p.OnChanged = [&](int) { ++calls; };
    EXPECT_TRUE(p.BoolValue());
    // The comparison is made on truth values: 7 already reads as true, so it is not overwritten
    // with 1 and no callback runs.
    p.SetBoolValue(true);
    EXPECT_EQ(PlayerPrefs::GetInt("flag"), 7);
    EXPECT_EQ(calls, 0);
    std::vector<int> seen;
    p.OnChanged = [&](int v) { seen.push_back(v); };
    // From the stored 7, false writes 0 and true then writes 1, which gives the sequence 0, 1.
    p.SetBoolValue(false);
    p.SetBoolValue(true);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST_F(PlayerPrefTest, StringKeepsAStoredTextAndExistNeedsText) {
    PlayerPrefs::SetString("game_setting", "{\"a\":1}");
    // The key already holds a text, so the constructor leaves it alone and the empty default is
    // not used.
    kernel::PlayerPrefString kept("game_setting", "");
    EXPECT_EQ(kept.Value(), "{\"a\":1}");
    EXPECT_TRUE(kept.Exist());

    kernel::PlayerPrefString empty("other", "");
    // Constructing on an absent key stores the default, even an empty one. The key's presence
    // therefore says nothing about content, and Exist looks at the text instead.
    EXPECT_TRUE(PlayerPrefs::HasKey("other"));
    EXPECT_FALSE(empty.Exist()) << "a key holding \"\" does not exist";
    empty.SetValue("x");
    EXPECT_TRUE(empty.Exist());
    empty.Clear();
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
    EXPECT_EQ(empty.Value(), "");

    kernel::PlayerPrefString fresh("fresh", "dflt");
    EXPECT_EQ(fresh.Value(), "dflt");
}

// A remote-config component holding the default entries the lookups use.
class RemoteValueTest : public sdktest::SdkTest {
protected:
    // Puts the component into the scene for the typed lookups to use. Its entries are defaults
    // separate from those given to the PlayerPrefRemote constructors, and the two can differ.
    remote_config::RemoteConfigController* Controller() {
        auto* go = Obj("Remote");
        auto* c = go->AddComponent<remote_config::RemoteConfigController>();
        c->defaultConfigs.emplace_back(remote_config::RemoteConfigKey::show_banner_enable, true);
        c->defaultConfigs.emplace_back(remote_config::RemoteConfigKey::interstitial_time_gap, 30.0f);
        c->defaultConfigs.emplace_back(remote_config::RemoteConfigKey::start_level_show_interstitial, 2);
        c->defaultConfigs.emplace_back(remote_config::RemoteConfigKey::policy_url, "https://a.example/p");
        return c;
    }
};

TEST_F(RemoteValueTest, BoolFollowsTheRemoteAndKeepsItAcrossStarts) {
    Controller();
    remote_config::PlayerPrefRemoteBool banner(remote_config::RemoteConfigKey::show_banner_enable, true);
    // Before any fetch, nothing stored: the default.
    EXPECT_TRUE(banner.Value());
    // Reading before a fetch returns the default without storing it, so the default is not
    // mistaken later for a remote value.
    EXPECT_FALSE(PlayerPrefs::HasKey("show_banner_enable"));

    // A successful fetch without a value for the key: default, stored as 1.
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::Fetched;
    EXPECT_TRUE(banner.Value());
    // The fallback -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("show_banner_enable", -1), 1);

    // A fetch whose config holds false: stored 0.
    platform->SetActive({{"show_banner_enable", "false"}});
    EXPECT_FALSE(banner.Value());
    EXPECT_EQ(PlayerPrefs::GetInt("show_banner_enable", -1), 0);

    // The next start, before its fetch ends: still false.
    ResetRun();
    remote_config::PlayerPrefRemoteBool again(remote_config::RemoteConfigKey::show_banner_enable, true);
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::NotStarted);
    EXPECT_FALSE(again.Value());
}

TEST_F(RemoteValueTest, FloatIgnoresDifferencesOfAThousandthOrLess) {
    Controller();
    remote_config::PlayerPrefRemoteFloat gap(remote_config::RemoteConfigKey::interstitial_time_gap, 30.0f);
    PlayerPrefs::SetFloat("interstitial_time_gap", 30.0f);
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::Fetched;
    // 30.0009 differs from the stored 30.0 by 0.0009, less than a thousandth, so the stored value
    // is kept and returned. The later 30.5 differs by 0.5 and is taken over.
    platform->SetActive({{"interstitial_time_gap", "30.0009"}});
    EXPECT_FLOAT_EQ(gap.Value(), 30.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("interstitial_time_gap"), 30.0f);
    platform->SetActive({{"interstitial_time_gap", "30.5"}});
    EXPECT_FLOAT_EQ(gap.Value(), 30.5f);
}

TEST_F(RemoteValueTest, FetchedFailStoresTheDefaultEntryNotTheOlderRemoteValue) {
    Controller();
    // The three possible sources hold different numbers, so the result shows which one answered: 9
    // is this object's default, 2 the controller's entry and 5 the remote value.
    remote_config::PlayerPrefRemoteInt level(remote_config::RemoteConfigKey::start_level_show_interstitial, 9);
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::FetchedFail;
    platform->SetActive({{"start_level_show_interstitial", "5"}});
    // The typed lookup answers with the key's default entry (2) in this state.
    EXPECT_EQ(level.Value(), 2);
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::Fetched;
    // The same remote text as before is now accepted, because just the fetch status has changed.
    EXPECT_EQ(level.Value(), 5);
}

TEST_F(RemoteValueTest, StringDefaultWhenEmpty) {
    Controller();
    // The controller's entries include none for this key, so the fallback text comes from this
    // constructor argument.
    remote_config::PlayerPrefRemoteString url(remote_config::RemoteConfigKey::more_game_url, "https://dev.example");
    PlayerPrefs::SetString("more_game_url", "");
    // A stored empty text is a value in its own right for Value. DefaultValueWhenEmpty is the
    // accessor that replaces it with the default.
    EXPECT_EQ(url.Value(), "");
    EXPECT_EQ(url.DefaultValueWhenEmpty(), "https://dev.example");
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::Fetched;
    platform->SetActive({{"more_game_url", "https://remote.example"}});
    EXPECT_EQ(url.DefaultValueWhenEmpty(), "https://remote.example");
}

TEST(ArrayEncodingTest, EncodeAndDecode) {
    EXPECT_EQ(remote_config::PlayerPrefRemoteArrayInt::Encode({3, 10, 25}), "3,10,25");
    EXPECT_EQ(remote_config::PlayerPrefRemoteArrayInt::Encode({}), "");
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> values;
    };
    // Decoding is all or nothing: one bad element rejects the whole text. An entirely empty text
    // is a valid empty list, but an empty element between commas is not. Spaces around a number
    // and a leading plus are accepted. 2147483648 is one above the largest 32-bit int and is
    // refused, while both limits pass.
    const Case cases[] = {
        {"3,10,25", true, {3, 10, 25}},
        {"", true, {}},
        {" 4 , -2,+7", true, {4, -2, 7}},
        {"2147483647,-2147483648", true, {2147483647, -2147483647 - 1}},
        {"1,,2", false, {}},
        {"1,x", false, {}},
        {"2147483648", false, {}},
        {"1.5", false, {}},
    };
    for (const auto& c : cases) {
        auto got = remote_config::PlayerPrefRemoteArrayInt::Decode(c.text);
        EXPECT_EQ(got.has_value(), c.ok) << c.text;
        // Dereferences the result just when there is one. An unexpected outcome has already been
        // reported by the check above.
        if (got && c.ok) {
            EXPECT_EQ(*got, c.values) << c.text;
        }
    }
}

TEST_F(RemoteValueTest, ArrayTakesTheRemoteTextOnlyAfterASuccessfulFetch) {
    // Works without a controller in the scene; the key is a plain text here, not a
    // RemoteConfigKey.
    remote_config::PlayerPrefRemoteArrayInt list("gaps", {1, 2});
    EXPECT_EQ(list.Value(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(PlayerPrefs::HasKey("gaps")) << "no write-back of the default";

    platform->SetActive({{"gaps", "5,6,7"}});
    // In this state the constructor's default is returned even though the active config holds a
    // usable list.
    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::FetchedFail;
    EXPECT_EQ(list.Value(), (std::vector<int>{1, 2})) << "ignored while the fetch failed";

    remote_config::SharedRemoteConfigController::FetchStatus = remote_config::ConfigFetchStatus::Fetched;
    EXPECT_EQ(list.Value(), (std::vector<int>{5, 6, 7}));
    // The accepted remote text is also written to the preferences, unlike the default earlier.
    EXPECT_EQ(PlayerPrefs::GetString("gaps"), "5,6,7");

    // A damaged remote text does not take the reader down.
    platform->SetActive({{"gaps", "5,oops"}});
    // The damaged text is not used in part: the result is the constructor's default, not a list
    // starting with 5, nor the 5,6,7 read just before.
    EXPECT_EQ(list.Value(), (std::vector<int>{1, 2}));
    EXPECT_EQ(CountLog("not a list of integers", true), 1);
}

}  // namespace
