/*
 * Checks how remote text values become the typed static fields of FireBaseController2, and how the
 * game rules are built either from those fields or straight from texts. Each test feeds a map of
 * key to text through a lookup function. ApplyValues writes what parses into the fields and
 * returns the rejected keys, while RulesFrom builds a separate config and leaves the fields
 * untouched. Since the fields are static and shared by all the tests, the fixture resets them
 * before and after each one.
 */
#include "game/rules/fire_base_controller2.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/engine/log.h"

using game::FireBaseController2;
using F = FireBaseController2;

namespace {

using Texts = std::map<std::string, std::string>;

// The returned function holds a reference to the map, so the map must outlive it. A temporary
// passed inside one call expression is fine, but storing the function past that statement would
// leave it dangling. A missing key gives nullopt, which stays distinct from a key whose text is
// empty.
std::function<std::optional<std::string>(std::string_view)> LookupIn(const Texts& values) {
    return [&values](std::string_view key) -> std::optional<std::string> {
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

// The fields back to their initial values around each test.
class FireBaseController2Test : public ::testing::Test {
protected:
    void SetUp() override { F::ResetToInitialValues(); }
    // Resetting here as well keeps changed statics from leaking into tests outside this fixture
    // that run in the same process.
    void TearDown() override { F::ResetToInitialValues(); }

    static std::vector<std::string> Apply(const Texts& values) { return F::ApplyValues(LookupIn(values)); }
};

}  // namespace

// SetUp has already run, so these are the values ResetToInitialValues writes, not merely those the
// statics start with.
TEST_F(FireBaseController2Test, InitialValues) {
    EXPECT_EQ(F::score_line_1_value, 15);
    EXPECT_EQ(F::score_line_2_value, 40);
    EXPECT_EQ(F::score_line_3_value, 80);
    EXPECT_EQ(F::score_line_4_value, 120);
    EXPECT_EQ(F::score_line_5_value, 180);
    EXPECT_EQ(F::score_line_6_value, 500);
    EXPECT_EQ(F::score_line_7_value, 1000);
    EXPECT_EQ(F::number_line_special_value, 3);
    EXPECT_EQ(F::score_level_1_value, 200);
    EXPECT_EQ(F::score_level_2_value, 900);
    EXPECT_TRUE(F::display_home_ads_value);
    EXPECT_TRUE(F::display_banner_ads_value);
    EXPECT_TRUE(F::display_intertitial_ads_value);
    EXPECT_FALSE(F::display_video_ads_value);
    EXPECT_FALSE(F::is_get_pattern_exception_value);
    EXPECT_EQ(F::adt_banner_ratio_value, 100);
    EXPECT_EQ(F::mobile_network_ads_ratio_value, 100);
    EXPECT_EQ(F::display_home_ads_rate_value, 1);
    EXPECT_EQ(F::time_display_fullscreen_ads_value, 2);
    EXPECT_EQ(F::number_play_exception_value, 3);
    EXPECT_EQ(F::number_to_create_pattern_exception_value, 15);
    EXPECT_EQ(F::number_pattern_exception_value, 3);
    EXPECT_EQ(F::time_auto_request_banner_value, 61);
    EXPECT_EQ(F::number_play_to_popup_rate_value, 20);
    EXPECT_EQ(F::notifications_value, "");
    EXPECT_FALSE(F::url_privacy_policy_value.empty());
    EXPECT_EQ(F::list_view_ads_value, "");
}

TEST_F(FireBaseController2Test, TableOfKeys) {
    const auto params = F::Params();
    // Adding or removing a parameter means updating this count; the next two checks also pin which
    // keys stand first and last.
    EXPECT_EQ(params.size(), 37u);
    EXPECT_EQ(params.front().key, "display_home_ads");
    EXPECT_EQ(params.back().key, "list_view_ads");
    std::set<std::string_view> keys;
    for (const auto& p : params) {
        // insert reports false in second when the key is already in the set, so a duplicated key
        // fails here and is named.
        EXPECT_TRUE(keys.insert(p.key).second) << p.key;
        // Compares addresses, not contents: Params must expose the same table that Find searches,
        // and returning a copy of it would fail.
        EXPECT_EQ(F::Find(p.key), &p);
        EXPECT_EQ(p.hasStoredCopy, p.type != F::ParamType::List) << p.key;
    }
    EXPECT_EQ(F::number_line_special, "number_line_special");
    EXPECT_EQ(F::is_get_pattern_exception, "is_get_pattern_exception");
    EXPECT_EQ(F::Find("nope"), nullptr);
    // Remote defaults of bools without a stored copy.
    EXPECT_FALSE(F::Find("display_home_ads")->boolDefaultWithoutCopy);
    // This default is separate from the field's initial value: display_home_ads starts as true,
    // yet its default without a copy is false.
    EXPECT_TRUE(F::Find("display_banner_ads")->boolDefaultWithoutCopy);
    EXPECT_TRUE(F::Find("display_intertitial_ads")->boolDefaultWithoutCopy);
    EXPECT_FALSE(F::Find("display_video_ads")->boolDefaultWithoutCopy);
    EXPECT_FALSE(F::Find("is_get_pattern_exception")->boolDefaultWithoutCopy);
    // Stored bools are matched by exact case, unlike remote texts, where "false", "1" and "yes"
    // are accepted too.
    EXPECT_TRUE(F::StoredBoolValue("TRUE"));
    EXPECT_FALSE(F::StoredBoolValue("true"));
    EXPECT_EQ(F::StoredBoolText(false), "FALSE");
}

TEST_F(FireBaseController2Test, AppliesWellFormedValues) {
    // Numbers may have surrounding spaces or a leading plus, so " 4 " gives 4 and "+250" gives
    // 250, and -1 passes without a range check. An unknown key is ignored rather than reported as
    // rejected.
    const auto rejected = Apply({{"score_line_1", "20"},
                                 {"number_line_special", " 4 "},
                                 {"score_level_1", "+250"},
                                 {"time_auto_request_banner", "-1"},
                                 {"is_get_pattern_exception", "TRUE"},
                                 {"display_home_ads", "false"},
                                 {"display_video_ads", "1"},
                                 {"notifications", "hello"},
                                 {"list_big_ads", "[{\"a\":1}]"},
                                 {"unknown_key", "zzz"}});
    EXPECT_TRUE(rejected.empty());
    EXPECT_EQ(F::score_line_1_value, 20);
    EXPECT_EQ(F::number_line_special_value, 4);
    EXPECT_EQ(F::score_level_1_value, 250);
    EXPECT_EQ(F::time_auto_request_banner_value, -1);
    EXPECT_TRUE(F::is_get_pattern_exception_value);
    EXPECT_FALSE(F::display_home_ads_value);
    EXPECT_TRUE(F::display_video_ads_value);
    EXPECT_EQ(F::notifications_value, "hello");
    EXPECT_EQ(F::list_big_ads_value, "[{\"a\":1}]");
    EXPECT_EQ(F::score_line_2_value, 40);  // absent keys keep their value
}

TEST_F(FireBaseController2Test, MalformedValuesKeepTheDefaultAndLogOnce) {
    // Empties the log first so that the error count below covers this Apply alone.
    engine::Log::Clear();
    // Six of the eight texts are rejected: words, a fraction, trailing letters, a hex form and a
    // number too large for 64 bits. The other two are empty or only spaces, which counts as no
    // value: the field is kept, with no rejection and no error.
    const std::map<std::string, std::string> values{
        {"score_line_1", "twenty"},      {"score_line_2", "12.5"},
        {"score_line_3", "99999999999999999999"}, {"score_line_4", "7x"},
        {"number_line_special", ""},     {"is_get_pattern_exception", "maybe"},
        {"display_banner_ads", "  "},    {"score_line_5", "0x10"},
    };
    const auto rejected = Apply(values);
    const std::set<std::string> expected{"score_line_1", "score_line_2", "score_line_3", "score_line_4",
                                         "is_get_pattern_exception", "score_line_5"};
    // Compared as sets, so the order of the rejected keys does not matter here.
    EXPECT_EQ(std::set<std::string>(rejected.begin(), rejected.end()), expected);
    EXPECT_EQ(F::score_line_1_value, 15);
    EXPECT_EQ(F::score_line_2_value, 40);
    EXPECT_EQ(F::score_line_3_value, 80);
    EXPECT_EQ(F::score_line_4_value, 120);
    EXPECT_EQ(F::score_line_5_value, 180);
    EXPECT_EQ(F::number_line_special_value, 3);
    EXPECT_FALSE(F::is_get_pattern_exception_value);
    EXPECT_TRUE(F::display_banner_ads_value);
    const auto lines = engine::Log::Drain();
    int errors = 0;
    for (const auto& line : lines) {
        if (line.level != engine::LogLevel::Error) continue;
        ++errors;
        EXPECT_NE(line.text.find("FireBaseController2"), std::string::npos) << line.text;
    }
    // One error for each rejected key; the two blank texts add none.
    EXPECT_EQ(errors, 6);
}

TEST_F(FireBaseController2Test, ResetRestoresInitialValues) {
    F::score_line_3_value = 1;
    F::url_privacy_policy_value = "x";
    F::display_video_ads_value = true;
    F::ResetToInitialValues();
    EXPECT_EQ(F::score_line_3_value, 80);
    EXPECT_NE(F::url_privacy_policy_value, "x");
    EXPECT_FALSE(F::display_video_ads_value);
}

// The rules' tuning: the defaults are the initial values, and every rules
// key lands in its own field, alike from the fields and from texts.
TEST_F(FireBaseController2Test, TheRulesTuningComesFromTheFieldsOrFromTexts) {
    std::vector<std::string> rejected;
    // The initial values live both in the fields and in RulesConfig's own defaults, so changing
    // one side without the other fails here.
    EXPECT_EQ(F::Rules(), game::RulesConfig{});
    EXPECT_EQ(F::RulesFrom(LookupIn({}), rejected), game::RulesConfig{});

    // The numbers differ from one another, so two swapped fields would show. 6000000000 does not
    // fit in 32 bits, so the level score must stay 64 bits wide all the way through. score_level_2
    // and display_home_ads are not rules keys and leave the config unchanged.
    const Texts texts = {{"score_line_1", "101"},
                         {"score_line_2", "102"},
                         {"score_line_3", "103"},
                         {"score_line_4", "104"},
                         {"score_line_5", "105"},
                         {"score_line_6", "106"},
                         {"score_line_7", "-107"},
                         {"number_line_special", "5"},
                         {"score_level_1", "6000000000"},
                         {"is_get_pattern_exception", "yes"},
                         {"number_to_create_pattern_exception", "7"},
                         {"number_pattern_exception", "8"},
                         {"number_play_exception", "9"},
                         {"score_level_2", "1"},
                         {"display_home_ads", "false"}};
    game::RulesConfig expected;
    expected.scoreLine = {101, 102, 103, 104, 105, 106, -107};
    expected.numberLineSpecial = 5;
    expected.scoreLevel1 = 6000000000;
    expected.isGetPatternException = true;
    expected.numberToCreatePatternException = 7;
    expected.numberPatternException = 8;
    expected.numberPlayException = 9;

    EXPECT_EQ(F::RulesFrom(LookupIn(texts), rejected), expected);
    EXPECT_TRUE(rejected.empty());
    EXPECT_EQ(F::score_line_1_value, 15);  // texts leave the fields alone
    EXPECT_EQ(F::Rules(), game::RulesConfig{});
    // Now the same texts go through the fields, and Rules must then give the config that RulesFrom
    // built directly.
    EXPECT_TRUE(Apply(texts).empty());
    EXPECT_EQ(F::Rules(), expected);
}

TEST_F(FireBaseController2Test, RulesFromTextsKeepTheInitialValueOfWhatIsNoValue) {
    std::vector<std::string> rejected;
    const game::RulesConfig rules = F::RulesFrom(
        LookupIn({{"score_line_1", "many"}, {"number_line_special", " "}, {"is_get_pattern_exception", "maybe"},
                  {"display_home_ads", "zzz"}, {"score_line_2", " 41 "}}),
        rejected);
    // Order counts in this comparison: score_line_1 comes first although the map sorts
    // is_get_pattern_exception before it. The bad display_home_ads text is not reported, because
    // RulesFrom deals only with rules keys.
    EXPECT_EQ(rejected, (std::vector<std::string>{"score_line_1", "is_get_pattern_exception"}));
    game::RulesConfig expected;
    // scoreLine counts from zero, so index 1 is score_line_2, whose " 41 " is trimmed to 41;
    // everything else keeps its default.
    expected.scoreLine[1] = 41;
    EXPECT_EQ(rules, expected);
}
