#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/rules/rules_config.h"

namespace game {

// The game's remotely tunable parameters, one static field per remote key:
// the store the remote service writes. The screens read their fields at the
// moment they need them; the rules never read a field but play by a
// RulesConfig built from them (Rules), which the game hands to its model at
// the start of a game and again when the fields are refreshed.
//
// Every parameter has a key constant whose text equals its name
// (`FireBaseController2::score_line_1` == "score_line_1") and a static value
// field named after it (`score_line_1_value`). The list below is the single
// table of the parameters, in the order the values are copied:
//
//   name, value type, initial value, remote default when no stored copy exists
//   (bools only; integers and texts fall back to their current static value).
//   Int values are 64-bit here; their stored copy is a 32-bit int. Bools are
//   stored as "TRUE" / "FALSE". List values are never stored.
#define BP_FIREBASE_CONTROLLER2_PARAMS(X)                                       \
    X(display_home_ads,                   Bool, true,  false)                   \
    X(display_banner_ads,                 Bool, true,  true)                    \
    X(display_intertitial_ads,            Bool, true,  true)                    \
    X(display_video_ads,                  Bool, false, false)                   \
    X(smart_banner_ratio,                 Int,  0,     false)                   \
    X(adt_banner_ratio,                   Int,  100,   false)                   \
    X(home_ads_ratio,                     Int,  0,     false)                   \
    X(mobile_network_ads_ratio,           Int,  100,   false)                   \
    X(display_home_ads_rate,              Int,  1,     false)                   \
    X(number_line_special,                Int,  3,     false)                   \
    X(notifications,                      Text, "",    false)                   \
    X(score_level_1,                      Int,  200,   false)                   \
    X(score_level_2,                      Int,  900,   false)                   \
    X(score_line_1,                       Int,  15,    false)                   \
    X(score_line_2,                       Int,  40,    false)                   \
    X(score_line_3,                       Int,  80,    false)                   \
    X(score_line_4,                       Int,  120,   false)                   \
    X(score_line_5,                       Int,  180,   false)                   \
    X(score_line_6,                       Int,  500,   false)                   \
    X(score_line_7,                       Int,  1000,  false)                   \
    X(admob_banner_ratio,                 Int,  100,   false)                   \
    X(admob_intertitial_ratio,            Int,  100,   false)                   \
    X(ironsource_banner_ratio,            Int,  0,     false)                   \
    X(ironsource_video_ratio,             Int,  0,     false)                   \
    X(time_display_fullscreen_ads,        Int,  2,     false)                   \
    X(levels_display_fullscreen_ads,      Int,  0,     false)                   \
    X(time_delay_display_ads_on_focus,    Int,  0,     false)                   \
    X(is_get_pattern_exception,           Bool, false, false)                   \
    X(number_play_exception,              Int,  3,     false)                   \
    X(number_to_create_pattern_exception, Int,  15,    false)                   \
    X(number_pattern_exception,           Int,  3,     false)                   \
    X(url_privacy_policy,                 Text, "https://blockpuzzle.example/privacy-policy", false) \
    X(time_auto_request_banner,           Int,  61,    false)                   \
    X(number_play_to_popup_rate,          Int,  20,    false)                   \
    X(list_big_ads,                       List, "",    false)                   \
    X(list_small_ads,                     List, "",    false)                   \
    X(list_view_ads,                      List, "",    false)

#define BP_FBC2_TYPE_Bool bool
#define BP_FBC2_TYPE_Int int64_t
#define BP_FBC2_TYPE_Text std::string
#define BP_FBC2_TYPE_List std::string

class FireBaseController2 {
public:
    enum class ParamType { Bool, Int, Text, List };

    // One parameter of the table, for code that handles them all alike
    // (remote defaults, stored copies, refresh).
    struct Param {
        std::string_view key;
        ParamType type;
        std::variant<bool*, int64_t*, std::string*> field;
        std::variant<bool, int64_t, std::string_view> initial;
        bool hasStoredCopy;           // false for the list keys
        bool boolDefaultWithoutCopy;  // remote default of a bool whose stored copy is missing
    };

#define BP_FBC2_DECLARE(name, type, initial, noCopy)                        \
    static constexpr std::string_view name = #name;                          \
    static inline BP_FBC2_TYPE_##type name##_value = initial;
    BP_FIREBASE_CONTROLLER2_PARAMS(BP_FBC2_DECLARE)
#undef BP_FBC2_DECLARE

    // Every parameter, in table order.
    static std::span<const Param> Params();
    // The parameter of `key`, or nullptr.
    static const Param* Find(std::string_view key);

    // Copies remote texts into the static fields, in table order. `lookup`
    // gives the remote text of a key, or nothing to keep the current value.
    // Bools take the remote service's boolean words ("true"/"false", "1"/"0",
    // "yes"/"no", "on"/"off", "t"/"f", "y"/"n", any case); ints take a
    // decimal 64-bit integer. An empty text keeps the current bool or int. A
    // text that is not a valid value keeps the current value and is logged
    // once; its key is returned so a tool can refuse the configuration.
    static std::vector<std::string> ApplyValues(
        const std::function<std::optional<std::string>(std::string_view key)>& lookup);

    // Puts every field back to its initial value (tests; a new session in
    // a module that outlives one, as the browser's).
    static void ResetToInitialValues();

    // The rules' tuning as the fields hold it now.
    static RulesConfig Rules();
    // The rules' tuning from remote texts over the initial values, read as
    // ApplyValues reads them, without touching a field. Keys that are not
    // the rules' are left alone; the keys whose text is not a valid value
    // are added to `rejected`, and their initial value is kept.
    static RulesConfig RulesFrom(const std::function<std::optional<std::string>(std::string_view key)>& lookup,
                                 std::vector<std::string>& rejected);

    // Text of a bool's stored copy, and its reading: only "TRUE" is true.
    static std::string_view StoredBoolText(bool value) { return value ? "TRUE" : "FALSE"; }
    static bool StoredBoolValue(std::string_view text) { return text == "TRUE"; }

    // The draw between a house ad and a network ad: r is drawn from
    // [0, AdsRatioTotal()), and IsHomeAdsDraw(r) says it fell to the house ad.
    // A ratio below 0 counts as 0; the sum is held inside int.
    static int AdsRatioTotal();
    static bool IsHomeAdsDraw(int r);

    // Parsers used by ApplyValues; nothing on malformed text.
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<int64_t> ParseInt(std::string_view text);
};

}  // namespace game
