/*
 * Checks that each settings getter returns its default when the key is missing and stores that
 * default, and that a setter's value can be read back through both the getter and the raw
 * preferences. One parameterised test covers the integer keys, and the text key has its own. Both
 * begin with emptied preferences.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/settings_general.h"
#include "platform/engine/player_prefs.h"

namespace {

using game::Brava_SettingsGeneral;

struct IntKeyCase {
    const char* key;
    int missingDefault;
    std::function<int()> get;
    std::function<void(int)> set;
};

class SettingsGeneralTest : public ::testing::TestWithParam<IntKeyCase> {
protected:
    void SetUp() override {
        // The preferences are shared by all tests, so the backend is chosen first and then
        // emptied.
        engine::PlayerPrefs::SetBackend(nullptr);
        engine::PlayerPrefs::DeleteAll();
    }
};

TEST_P(SettingsGeneralTest, MissingKeyGivesItsDefaultAndWritesIt) {
    const IntKeyCase& c = GetParam();
    ASSERT_FALSE(engine::PlayerPrefs::HasKey(c.key));
    EXPECT_EQ(c.get(), c.missingDefault);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(c.key));
    // The fallback -12345 differs from every default in the list, so a getter that stored nothing
    // would show up here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -12345), c.missingDefault);
    c.set(37);
    EXPECT_EQ(c.get(), 37);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), 37);
}

// The key doubles as the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsGeneralTest,
    ::testing::Values(
        IntKeyCase{"best", 0, Brava_SettingsGeneral::GetBest, Brava_SettingsGeneral::SetBest},
        IntKeyCase{"timeplay", 0, Brava_SettingsGeneral::GetTimePlay, Brava_SettingsGeneral::SetTimePlay},
        IntKeyCase{"continue", 0, Brava_SettingsGeneral::GetContinue, Brava_SettingsGeneral::SetContinue},
        IntKeyCase{"sound", 1, Brava_SettingsGeneral::GetSound, Brava_SettingsGeneral::SetSound},
        IntKeyCase{"timeplayduration", 0, Brava_SettingsGeneral::GetTimePlayForDuration,
                   Brava_SettingsGeneral::SetTimePlayForDuration},
        IntKeyCase{"durationavg", 0, Brava_SettingsGeneral::GetDuration_Avg, Brava_SettingsGeneral::SetDuration_Avg}),
    [](const auto& info) { return std::string(info.param.key); });

TEST(SettingsGeneralText, ContinueTextDefaultsToEmptyAndIsWritten) {
    engine::PlayerPrefs::SetBackend(nullptr);
    engine::PlayerPrefs::DeleteAll();
    EXPECT_EQ(Brava_SettingsGeneral::GetContinueData(), "");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("continuedata"));
    Brava_SettingsGeneral::SetContinueData("0-+0+++");
    EXPECT_EQ(engine::PlayerPrefs::GetString("continuedata"), "0-+0+++");
}

}  // namespace
