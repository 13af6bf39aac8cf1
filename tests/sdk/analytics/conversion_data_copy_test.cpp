/*
 * Checks how conversion data in JSON is turned into an ordered parameter list. Build parses the
 * text, drops values that are null or too long, sorts the rest by the rank GetPrior gives each
 * key, and keeps at most 25. Fields of equal rank stay in document order, so the tests compare
 * whole key lists and not just their contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/analytics/conversion_data_copy.h"

namespace {

// Reduces a result to its key names in list order, so one comparison covers selection, order and
// count.
std::vector<std::string> Keys(const std::vector<Norva::ConversionDataCopy::Parameter>& params) {
    std::vector<std::string> keys;
    for (const auto& p : params) keys.push_back(p.param.name);
    return keys;
}

TEST(ConversionDataCopy, Ranks) {
    const std::pair<const char*, int> cases[] = {
        {"click_time ", 0}, {"click_time", 0},  // unlisted keys rank 0 too
        {"af_status", 0},   {"media_source", 0}, {"dma", 0},        {"ts", 0},
        {"af_sub1", 1},     {"af_sub_siteid", 1}, {"iscache", 1},   {"af_r", 1},
        {"af_reengagement_window", 1}, {"is_universal_link", 1}, {"af_click_lookback", 1},
        {"is_incentivized", 1}, {"clickid", 2}, {"match_type", 2}, {"is_branded_link", 2},
        {"http_referrer ", 2},  {"http_referrer", 0}, {"install_time", 0},
    };
    // Keys match exactly, trailing space included: "http_referrer " has rank 2 but "http_referrer"
    // falls back to 0. The quotes in the failure text make such a space visible.
    for (const auto& [key, rank] : cases)
        EXPECT_EQ(Norva::ConversionDataCopy::GetPrior(key), rank) << "'" << key << "'";
}

TEST(ConversionDataCopy, ThirtyFieldsKeepTwentyFiveInRankOrder) {
    // 30 fields, interleaved so that document order and rank order differ.
    const std::string json = R"({
        "clickid": "c1", "af_sub1": "s1", "af_status": "Non-organic", "match_type": "srn",
        "af_sub2": "s2", "media_source": "ads", "install_time": "2026-12-01", "is_branded_link": "false",
        "campaign": "winter", "af_sub3": "s3", "campaign_id": 42, "iscache": true,
        "ts": "1765000000", "adset": "a", "af_sub4": "s4", "adset_id": "7", "ad": "banner1",
        "ad_id": "9", "af_click_lookback": "7d", "channel": "ch", "is_incentivized": "false",
        "orig_cost": "0.0", "af_sub5": "s5", "cost_cents_USD": "0", "adgroup_id": "g",
        "is_retargeting": "false", "engmnt_source": "none", "af_siteid": "site", "dma": "x",
        "advertising_id": "00000000-0000-0000-0000-000000000000"
    })";
    const auto params = Norva::ConversionDataCopy::Build(json);
    ASSERT_TRUE(params.has_value());
    ASSERT_EQ(params->size(), 25u);
    const std::vector<std::string> rank0 = {
        "af_status", "media_source", "install_time", "campaign", "campaign_id", "ts", "adset", "adset_id",
        "ad", "ad_id", "channel", "orig_cost", "cost_cents_USD", "adgroup_id", "is_retargeting", "engmnt_source",
        "af_siteid", "dma", "advertising_id"};
    // 19 rank-0 keys, then the first 6 of the 9 rank-1 keys; rank 2 is cut.
    std::vector<std::string> want = rank0;
    for (const char* k : {"af_sub1", "af_sub2", "af_sub3", "iscache", "af_sub4", "af_click_lookback"}) {
        want.push_back(k);
    }
    // Comparing the full list catches a sort that is not stable as well as a wrong cut.
    EXPECT_EQ(Keys(*params), want);
    // Rank 0 fills indexes 0 to 18, so index 4 is campaign_id and index 22 is iscache, the fourth
    // rank-1 key. A JSON number and a JSON boolean both come out as text.
    EXPECT_EQ((*params)[4].param.text(), "42");
    EXPECT_EQ((*params)[22].param.text(), "true");
    EXPECT_EQ((*params)[0].log, "af_status=Non-organic");
    for (const auto& p : *params) EXPECT_TRUE(p.param.IsText());
}

TEST(ConversionDataCopy, FewerFieldsKeepEveryRankInOrder) {
    const auto params = Norva::ConversionDataCopy::Build(
        R"({"match_type":"srn","af_sub1":"s","clickid":"c","campaign":"w","is_branded_link":"f","x":"y"})");
    ASSERT_TRUE(params.has_value());
    // Under the limit nothing is cut, and match_type stays ahead of clickid because it comes first
    // in the JSON.
    EXPECT_EQ(Keys(*params),
              (std::vector<std::string>{"campaign", "x", "af_sub1", "match_type", "clickid", "is_branded_link"}));
    EXPECT_EQ((*params)[2].order, 1);
    EXPECT_EQ((*params)[3].order, 2);
}

TEST(ConversionDataCopy, LongAndNullValuesAreSkipped) {
    const std::string v100(100, 'a');
    const std::string v101(101, 'b');
    // 100 two-byte characters are 100 characters, not 200.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
    // The limit is inclusive: 100 characters pass and 101 do not. The "after" field proves that a
    // skipped value does not end the parse.
    const std::string json = R"({"ok":")" + v100 + R"(","long":")" + v101 + R"(","none":null,"accents":")" +
                             accents + R"(","after":"1"})";
    const auto params = Norva::ConversionDataCopy::Build(json);
    ASSERT_TRUE(params.has_value());
    EXPECT_EQ(Keys(*params), (std::vector<std::string>{"ok", "accents", "after"}));
    EXPECT_EQ((*params)[0].param.text(), v100);
}

TEST(ConversionDataCopy, NotAnObjectGivesNothing) {
    // Covers empty text, valid JSON of other kinds, and an object that is cut off.
    for (const char* text : {"", "[1,2]", "\"text\"", "42", "{\"a\":", "null"}) {
        EXPECT_FALSE(Norva::ConversionDataCopy::Build(text).has_value()) << text;
    }
    // An empty object is valid input, so the result holds a value whose list is empty, unlike the
    // failures above.
    const auto empty = Norva::ConversionDataCopy::Build("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

}  // namespace
