/*
 * Judges remote keys and values before a run uses them, and lists the keys for the user. A
 * constant table names the keys that are read, by whom and for what; their types and defaults come
 * from the game's parameter list and the SDK's default database, looked up by the same key text. A
 * check first finds the key's reader, then rejects the key or tests the value's form against its
 * type. In the checks an empty string means no fault, and any other string is the message.
 */
#include "sim/remote_keys.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "game/rules/fire_base_controller2.h"
#include "sdk/ads/ads_remote_defaults.h"
#include "sdk/remote_config/remote_config_key.h"

namespace sim {
namespace {

using game::FireBaseController2;

// One row of the table. A new row needs a key that the game's parameters or the SDK also know,
// since its type and default are found there.
struct Reading {
    const char* key;
    KeyReader reader;
    const char* tunes;
};

// The keys something reads, and what for. A game parameter or SDK key left
// out here is read by nothing.
constexpr Reading kReadings[] = {
    {"score_line_1", KeyReader::Rules, "points for a drop that clears 1 line"},
    {"score_line_2", KeyReader::Rules, "points for a drop that clears 2 lines"},
    {"score_line_3", KeyReader::Rules, "points for a drop that clears 3 lines"},
    {"score_line_4", KeyReader::Rules, "points for a drop that clears 4 lines"},
    {"score_line_5", KeyReader::Rules, "points for a drop that clears 5 lines"},
    {"score_line_6", KeyReader::Rules, "points for a drop that clears 6 lines"},
    {"score_line_7", KeyReader::Rules, "points for a drop that clears 7 lines"},
    {"number_line_special", KeyReader::Rules, "lines one drop must clear for a special clear"},
    {"score_level_1", KeyReader::Rules, "score from which a game past the best score deals with the over-best weights"},
    {"is_get_pattern_exception", KeyReader::Rules, "the piece generator's exception draws on or off"},
    {"number_play_exception", KeyReader::Rules, "exception draws only in every n-th game"},
    {"number_to_create_pattern_exception", KeyReader::Rules, "ordinary draws before the exception draws"},
    {"number_pattern_exception", KeyReader::Rules, "exception draws per cycle"},
    {"display_home_ads", KeyReader::Game, "at app start, a house ad may show instead of an interstitial"},
    {"display_intertitial_ads", KeyReader::Game, "at app start, an interstitial may show"},
    {"home_ads_ratio", KeyReader::Game, "weight of house ads in the draw against network interstitials"},
    {"mobile_network_ads_ratio", KeyReader::Game, "weight of network interstitials in that draw"},
    {"time_display_fullscreen_ads", KeyReader::Game, "seconds at least between two return-to-app ads"},
    {"levels_display_fullscreen_ads", KeyReader::Game, "games played before return-to-app ads start"},
    {"time_delay_display_ads_on_focus", KeyReader::Game, "seconds the return-to-app ad waits"},
    {"number_play_to_popup_rate", KeyReader::Game, "the rate popup every n-th game"},
    {"url_privacy_policy", KeyReader::Game, "the address the privacy buttons open"},
    {"list_big_ads", KeyReader::Game, "the large house-ad list"},
    {"list_small_ads", KeyReader::Game, "the small house-ad list"},
    {"list_view_ads", KeyReader::Game, "the more-apps list"},
    {"interstitial_time_gap", KeyReader::Sdk, "seconds at least from one interstitial to the next"},
    {"by_level_condition_interstitial_time_gap", KeyReader::Sdk, "the interstitial time gap by level (collection)"},
    {"start_level_show_interstitial", KeyReader::Sdk, "lowest level at which an interstitial may show"},
    {"seconds_to_dispose_ads", KeyReader::Sdk, "seconds away from the app after which loaded ads are dropped"},
    {"use_open_ads_as_interstitial", KeyReader::Sdk, "an app-open ad stands in for the interstitial"},
    {"mediation_platform", KeyReader::Sdk, "the ad network adapter that serves (admob, iron_source)"},
    {"load_native_ads", KeyReader::Sdk, "native banners are loaded"},
    {"force_disable_test_ads", KeyReader::Sdk, "real ad unit ids even in test builds"},
    {"admob_inter_ad_id", KeyReader::Sdk, "AdMob interstitial unit id"},
    {"admob_banner_ad_id", KeyReader::Sdk, "AdMob banner unit id"},
    {"admob_native_banner_ad_id", KeyReader::Sdk, "AdMob native banner unit id"},
    {"admob_rewarded_ad_id", KeyReader::Sdk, "AdMob rewarded video unit id"},
    {"admob_open_ad_id", KeyReader::Sdk, "AdMob app-open unit id"},
    {"by_level_condition_admob_interstitial_id", KeyReader::Sdk, "AdMob interstitial unit id by level (collection)"},
    {"by_level_condition_admob_banner_id", KeyReader::Sdk, "AdMob banner unit id by level (collection)"},
    {"by_level_condition_admob_native_id", KeyReader::Sdk, "AdMob native banner unit id by level (collection)"},
    {"by_level_condition_admob_rewarded_id", KeyReader::Sdk, "AdMob rewarded unit id by level (collection)"},
    {"by_level_condition_admob_open_id", KeyReader::Sdk, "AdMob app-open unit id by level (collection)"},
};

// Compares the text, not the pointers, since one side is a string_view. The row returned lives in
// the constant table and stays valid; null means that nothing reads the key.
const Reading* ReadingOf(std::string_view key) {
    for (const Reading& r : kReadings) {
        if (key == r.key) return &r;
    }
    return nullptr;
}

// Null when the database has no entry for the key, which SdkType takes as text and DefaultText as
// an empty default.
const remote_config::RemoteConfigDefaultByKey* SdkDefault(remote_config::RemoteConfigKey key) {
    for (const auto& entry : ads::AdsRemoteDefaults::Database().defaultConfigs) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

// The type of an SDK key's default entry (text when it has none).
remote_config::DataType SdkType(remote_config::RemoteConfigKey key) {
    const remote_config::RemoteConfigDefaultByKey* entry = SdkDefault(key);
    return entry ? entry->dataType : remote_config::DataType::String;
}

// The game's parameters are asked before the SDK, so a key known to both shows the game's initial
// value. Booleans come out as "true" or "false", and a key with no default anywhere gives "".
std::string DefaultText(const std::string& key) {
    if (const auto* param = FireBaseController2::Find(key)) {
        if (const auto* b = std::get_if<bool>(&param->initial)) return *b ? "true" : "false";
        if (const auto* i = std::get_if<int64_t>(&param->initial)) return std::to_string(*i);
        return std::string(std::get<std::string_view>(param->initial));
    }
    const auto sdk = remote_config::RemoteConfigKeyFromString(key);
    const remote_config::RemoteConfigDefaultByKey* entry = sdk ? SdkDefault(*sdk) : nullptr;
    if (!entry) return {};
    switch (entry->dataType) {
        case remote_config::DataType::Int:
            return std::to_string(entry->defaultInt);
        case remote_config::DataType::Boolean:
            return entry->defaultBoolean ? "true" : "false";
        case remote_config::DataType::Float:
            // std::to_string writes six decimals, so a default of 0.5 is listed as 0.500000.
            return std::to_string(entry->defaultFloat);
        default:
            return entry->defaultString;
    }
}

// Levenshtein distance kept in a single row: after round i, row[j] is the cost of turning the
// first i characters of a into the first j of b. For "ab" and "b" the row goes from 0 1 to 1 1 to
// 2 1, and the answer is 1.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous round's row[j - 1], saved because that cell is overwritten before the
        // step to j needs it.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Malformed(const std::string& key, const std::string& value, const char* what) {
    return "malformed value for \"" + key + "\": \"" + value + "\" is not " + what;
}

// Only whole numbers and booleans have a form to test here; a value of another type passes as it
// is. The rules' own parsers judge the SDK's keys as well.
std::string CheckType(const std::string& key, const std::string& value) {
    if (const auto* param = FireBaseController2::Find(key)) {
        if (param->type == FireBaseController2::ParamType::Int && !FireBaseController2::ParseInt(value))
            return Malformed(key, value, "a whole number");
        if (param->type == FireBaseController2::ParamType::Bool && !FireBaseController2::ParseBool(value))
            return Malformed(key, value, "a boolean");
        return {};
    }
    // The key is no game parameter at this point, and CheckRemoteValue only sends keys that have a
    // reader, so it has to be an SDK key: the lookup is dereferenced on that ground.
    const remote_config::DataType type = SdkType(*remote_config::RemoteConfigKeyFromString(key));
    if (type == remote_config::DataType::Int && !FireBaseController2::ParseInt(value))
        return Malformed(key, value, "a whole number");
    if (type == remote_config::DataType::Boolean && !FireBaseController2::ParseBool(value))
        return Malformed(key, value, "a boolean");
    return {};
}

const char* ReaderName(KeyReader reader) {
    switch (reader) {
        case KeyReader::Rules:
            return "rules";
        case KeyReader::Game:
            return "game";
        case KeyReader::Sdk:
            return "sdk";
        default:
            return "none";
    }
}

}  // namespace

// The table is asked first. A key it lacks is Nothing when the game or the SDK still declares it,
// and Unknown otherwise, which lets CheckRemoteValue tell an unread key from a misspelt one.
KeyReader ReaderOf(const std::string& key) {
    if (const Reading* r = ReadingOf(key)) return r->reader;
    if (FireBaseController2::Find(key) || remote_config::RemoteConfigKeyFromString(key)) return KeyReader::Nothing;
    return KeyReader::Unknown;
}

// Keeps the order of kReadings without sorting, so the promise of rules first rests on the order
// of the rows there.
std::vector<KeyEntry> ReadKeys() {
    std::vector<KeyEntry> keys;
    for (const Reading& r : kReadings) keys.push_back({r.key, r.reader, DefaultText(r.key), r.tunes});
    return keys;
}

std::string KeyListing() {
    std::string text =
        "Remote keys the simulator takes, with their defaults. \"rules\": the puzzle rules, felt by every run;\n"
        "\"game\" and \"sdk\": the rest of the game and its SDK, felt only by --economy runs.\n";
    // The longest key sets the first column: each key is padded to width + 2, which leaves at
    // least two spaces before the reader.
    size_t width = 0;
    for (const Reading& r : kReadings) width = std::max(width, std::string_view(r.key).size());
    for (const KeyEntry& k : ReadKeys()) {
        std::string shown = k.defaultText.empty() ? "\"\"" : k.defaultText;
        // A default of 30 characters becomes its first 21 and three dots, 24 in all, so the
        // 26-wide column still ends in two spaces.
        if (shown.size() > 24) shown = shown.substr(0, 21) + "...";
        text += k.key + std::string(width + 2 - k.key.size(), ' ') + ReaderName(k.reader) +
                std::string(7 - std::string_view(ReaderName(k.reader)).size(), ' ') + shown +
                std::string(shown.size() < 26 ? 26 - shown.size() : 1, ' ') + k.tunes + "\n";
    }
    return text;
}

// Only keys that are read can be suggested. The strict comparison leaves a tie to the earlier row:
// "score_line_8" is one edit from all seven score_line keys and gets "score_line_1".
std::string NearestKey(const std::string& key) {
    std::string best;
    size_t bestDistance = 0;
    for (const Reading& r : kReadings) {
        const size_t d = EditDistance(key, r.key);
        if (best.empty() || d < bestDistance) {
            best = r.key;
            bestDistance = d;
        }
    }
    return best;
}

// The reader is judged before the value, so a malformed value for an SDK key in a rules-only run
// is reported as a key that run never feels; its form is tested only with --economy.
std::string CheckRemoteValue(const std::string& key, const std::string& value, bool economy) {
    switch (ReaderOf(key)) {
        case KeyReader::Unknown:
            return "unknown remote key \"" + key + "\" (the nearest known key is \"" + NearestKey(key) +
                   "\"; --list-keys lists them all)";
        case KeyReader::Nothing:
            return "nothing in the game reads the remote key \"" + key + "\", so it cannot change any figure";
        case KeyReader::Game:
        case KeyReader::Sdk:
            if (!economy)
                return "\"" + key + "\" is read by the " + (ReaderOf(key) == KeyReader::Sdk ? "SDK" : "game") +
                       ", not the puzzle rules, so a rules-only run never feels it: try it with --economy";
            return CheckType(key, value);
        case KeyReader::Rules:
            return CheckType(key, value);
    }
    return {};
}

// A std::map runs in key order, so the fault reported is the first by key, which may not be the
// first in the file.
std::string CheckRemoteValues(const std::map<std::string, std::string>& values, bool economy) {
    for (const auto& [key, value] : values) {
        std::string fault = CheckRemoteValue(key, value, economy);
        if (!fault.empty()) return fault;
    }
    return {};
}

}  // namespace sim
