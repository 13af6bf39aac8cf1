/*
 * Checks how remote configuration values get their defaults, take on fetched values and are kept
 * for the next run. InitRemoteConfig builds a map of defaults from stored copies where they exist
 * and from listed defaults elsewhere. GetRemoteConfigFromFireBase then moves the active values
 * into the static fields of Record and writes stored copies, which a later InitRemoteConfig offers
 * as defaults. The fields, the preferences and the default Firebase instance are all static, so
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <variant>

#include "game/fire_base_controller2.h"
#include "platform/engine/player_prefs.h"
#include "platform/firebase/fake_firebase_platform.h"
#include "platform/firebase/firebase_app.h"

namespace {

using Record = game::FireBaseController2;

class FireBaseController2Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend is set before the wipe, so DeleteAll empties the store that the test goes on
        // to use.
        engine::PlayerPrefs::SetBackend(nullptr);
        engine::PlayerPrefs::DeleteAll();
        Record::ResetToInitialValues();
        platform = std::make_shared<firebase::FakeFirebasePlatform>();
        firebase::FirebaseApp::SetDefaultInstance(platform);
    }
    void TearDown() override {
        Record::ResetToInitialValues();
        // The default instance is global; clearing it keeps this test's fake from staying
        // registered after the test ends.
        firebase::FirebaseApp::SetDefaultInstance(nullptr);
    }
    std::shared_ptr<firebase::FakeFirebasePlatform> platform;
};

// Looks an entry up and checks that its variant holds exactly T. The checks are EXPECTs because
// gtest's ASSERT macros cannot be used in a function that returns a value; a missing key or wrong
// type is reported and yields T{} rather than reading past the end.
template <class T>
T Get(const remote_config::FireBaseController::DefaultsMap& map, const std::string& key) {
    auto it = std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == key; });
    EXPECT_NE(it, map.end()) << key;
    if (it == map.end()) return T{};
    EXPECT_TRUE(std::holds_alternative<T>(it->second)) << key;
    return std::holds_alternative<T>(it->second) ? std::get<T>(it->second) : T{};
}

TEST_F(FireBaseController2Test, FirstStartDefaultsAreTheInitialValues) {
    const auto map = ::FireBaseController2::InitRemoteConfig();
    EXPECT_EQ(map.size(), Record::Params().size());
    const int64_t lines[] = {15, 40, 80, 120, 180, 500, 1000};
    // Keys count from 1 and the array from 0: i = 0 reads "score_line_1" and expects 15.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Get<int64_t>(map, "score_line_" + std::to_string(i + 1)), lines[i]);
    EXPECT_EQ(Get<int64_t>(map, "number_line_special"), 3);
    // Booleans without a stored copy take the listed default, not the initial value.
    EXPECT_FALSE(Get<bool>(map, "display_home_ads"));
    EXPECT_TRUE(Get<bool>(map, "display_banner_ads"));
    EXPECT_TRUE(Get<bool>(map, "display_intertitial_ads"));
    EXPECT_FALSE(Get<bool>(map, "is_get_pattern_exception"));
    EXPECT_EQ(Get<std::string>(map, "url_privacy_policy"), Record::url_privacy_policy_value);
    EXPECT_EQ(Get<std::string>(map, "list_big_ads"), "");
}

struct StoredCase {
    const char* key;
    const char* stored;  // nullptr: an int copy of 20
    bool expectBool;
};

class StoredCopyTest : public FireBaseController2Test, public ::testing::WithParamInterface<StoredCase> {};

// The match is case-sensitive, and a stored copy beats the listed default even when it does not
// match: display_banner_ads defaults to true, yet a stored "true" gives false.
TEST_P(StoredCopyTest, StoredBooleanIsTrueOnlyWhenExactlyTRUE) {
    const StoredCase& c = GetParam();
    engine::PlayerPrefs::SetString(c.key, c.stored);
    const auto map = ::FireBaseController2::InitRemoteConfig();
    EXPECT_EQ(Get<bool>(map, c.key), c.expectBool);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredCopyTest,
                         ::testing::Values(StoredCase{"display_banner_ads", "TRUE", true},
                                           StoredCase{"display_banner_ads", "true", false},
                                           StoredCase{"display_banner_ads", "FALSE", false},
                                           StoredCase{"display_home_ads", "TRUE", true},
                                           StoredCase{"is_get_pattern_exception", "True", false}));

TEST_F(FireBaseController2Test, StoredCopyOfALastRunWinsAsDefaultButNotAsValue) {
    engine::PlayerPrefs::SetInt("score_line_1", 20);
    engine::PlayerPrefs::SetString("notifications", "hello");
    const auto map = ::FireBaseController2::InitRemoteConfig();
    EXPECT_EQ(Get<int64_t>(map, "score_line_1"), 20);
    EXPECT_EQ(Get<std::string>(map, "notifications"), "hello");
    // Until the first fetch of the run the static field keeps its initial value.
    EXPECT_EQ(Record::score_line_1_value, 15);
}

TEST_F(FireBaseController2Test, RefreshCopiesEveryValueAndWritesTheStoredCopies) {
    // Must run before the refresh: score_line_2 has no active value below, so its 40 can come only
    // from these defaults.
    platform->fakeRemoteConfig().SetDefaultsAsync(::FireBaseController2::InitRemoteConfig());
    // Active values arrive as text and are converted to each field's type, so "25" becomes the
    // integer 25 and "true" a bool.
    platform->fakeRemoteConfig().SetActiveValues({{"score_line_1", "25"},
                         {"display_home_ads", "true"},
                         {"number_line_special", "4"},
                         {"list_big_ads", "[1,2]"},
                         {"score_level_2", "5000000000"}});
    ::FireBaseController2::GetRemoteConfigFromFireBase();
    EXPECT_EQ(Record::score_line_1_value, 25);
    EXPECT_TRUE(Record::display_home_ads_value);
    EXPECT_EQ(Record::number_line_special_value, 4);
    EXPECT_EQ(Record::list_big_ads_value, "[1,2]");
    EXPECT_EQ(Record::score_level_2_value, 5000000000LL);
    // Values without a remote entry come from the registered defaults.
    EXPECT_EQ(Record::score_line_2_value, 40);
    EXPECT_TRUE(Record::display_banner_ads_value);

    EXPECT_EQ(engine::PlayerPrefs::GetInt("score_line_1"), 25);
    // Written in capitals whatever the remote spelling was, because InitRemoteConfig accepts only
    // an exact "TRUE" as true.
    EXPECT_EQ(engine::PlayerPrefs::GetString("display_home_ads"), "TRUE");
    EXPECT_EQ(engine::PlayerPrefs::GetString("display_video_ads"), "FALSE");
    // The field took "[1,2]" but no copy is stored, so this value does not carry over to the next
    // start.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("list_big_ads"));
    // The 32-bit stored copy of a value beyond int range is clamped, not wrapped.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("score_level_2"), 2147483647);

    // The next start offers the fetched values as its defaults.
    const auto next = ::FireBaseController2::InitRemoteConfig();
    EXPECT_EQ(Get<int64_t>(next, "score_line_1"), 25);
    EXPECT_TRUE(Get<bool>(next, "display_home_ads"));
}

TEST_F(FireBaseController2Test, FiledUnderTheBaseServiceType) {
    ::FireBaseController2 service;
    EXPECT_EQ(service.GetThisType().index, std::type_index(typeid(remote_config::FireBaseController)));
}

}  // namespace
