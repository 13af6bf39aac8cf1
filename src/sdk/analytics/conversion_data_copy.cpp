/*
 * Turns a conversion-data JSON object into a ranked and capped list of analytics parameters. Build
 * parses the text, drops null and overlong values, ranks each remaining key with GetPrior, sorts,
 * and then cuts the list, so that the cap costs the least important fields. No state is kept
 * between calls.
 */
#include "sdk/analytics/conversion_data_copy.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/json/json_value.h"

namespace Norva {

namespace {

// Keys attribution analysis needs first. "click_time " and
// "http_referrer " carry their trailing space as the service sends them.
constexpr std::array<std::string_view, 18> kImportant = {
    "click_time ", "af_status", "media_source", "campaign_id", "campaign", "advertising_id",
    "adgroup_id",  "is_retargeting", "retargeting_conversion_type", "engmnt_source", "ts", "channel",
    "adset",       "adset_id", "ad", "ad_id", "ad_type", "dma",
};
constexpr std::array<std::string_view, 6> kSecondPrefixes = {
    "af_sub", "iscache", "af_r", "is_universal_link", "af_click_lookback", "is_incentivized",
};
constexpr std::array<std::string_view, 5> kLast = {
    "clickid", "match_type", "is_branded_link", "af_r", "http_referrer ",
};

std::string ValueText(const json::JsonValue& v) {
    switch (v.type()) {
        case json::JsonType::String:
        case json::JsonType::Number: return v.Text();
        case json::JsonType::Bool: return v.AsBool() ? "true" : "false";
        // Objects and arrays end up here; nulls do not, since Build skips them first.
        default: return v.Dump();
    }
}

}  // namespace

int ConversionDataCopy::GetPrior(const std::string& key) {
    const std::string_view k = key;
    if (std::find(kImportant.begin(), kImportant.end(), k) != kImportant.end()) return 0;
    // For example, af_sub1 starts with af_sub and ranks 1, clickid falls through to the last list
    // and ranks 2.
    for (std::string_view prefix : kSecondPrefixes) {
        if (k.substr(0, prefix.size()) == prefix) return 1;
    }
    if (std::find(kLast.begin(), kLast.end(), k) != kLast.end()) return 2;
    // Any other key is treated as important.
    return 0;
}

size_t ConversionDataCopy::CharacterCount(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts code points, so a
        // two-byte letter counts as 1.
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

std::optional<std::vector<ConversionDataCopy::Parameter>> ConversionDataCopy::Build(
    const std::string& conversionData) {
    auto doc = json::JsonValue::Parse(conversionData);
    if (!doc || !doc->IsObject()) return std::nullopt;

    std::vector<Parameter> params;
    const auto& keys = doc->Keys();
    const auto& values = doc->Items();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (values[i].IsNull()) continue;
        std::string text = ValueText(values[i]);
        // Exactly 100 characters still pass; at 101 the whole field is dropped, not shortened.
        if (CharacterCount(text) > kMaxValueLength) continue;
        Parameter p;
        p.order = GetPrior(keys[i]);
        // Has to be built before text is moved into the parameter.
        p.log = keys[i] + "=" + text;
        p.param = firebase::AnalyticsParameter(keys[i], std::move(text));
        params.push_back(std::move(p));
    }
    // The sort must be stable to keep document order among equals: ranks 2, 0, 1, 0 become 0, 0,
    // 1, 2 with the earlier 0 in front.
    std::stable_sort(params.begin(), params.end(),
                     [](const Parameter& a, const Parameter& b) { return a.order < b.order; });
    // Cutting after the sort matters: of 30 fields, the five that sorted last are lost.
    if (params.size() > kMaxParameters) params.resize(kMaxParameters);
    return params;
}

}  // namespace Norva
