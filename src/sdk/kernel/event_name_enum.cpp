/*
 * Gives the wire text of three event enums, each through its own table and the shared NameAt
 * lookup.
 */
#include "sdk/kernel/event_name_enum.h"

#include "sdk/kernel/enum_names.h"

namespace kernel {

namespace {
// The position is the enum number, so post_score, 13, finds the fourteenth entry. A name inserted
// in the middle of only one side would shift the later events to wrong texts.
const char* const kEventNames[] = {
    "app_loading",        "game_scene_level",      "buy_iap",
    "show_video",         "video_rewarded",        "show_interstitial",
    "level_start",        "remove_ads_success",    "ctr_impression",
    "paid_ad_click",      "level_end",             "level_up",
    "use_booster",        "post_score",            "app_spent_time",
    "tutorial_begin",     "tutorial_complete",     "screen_view",
    "earn_virtual_currency", "spend_virtual_currency", "show_rate",
    "click_icon_shortcut", "af_purchase",          "click_shop",
    "paid_ad_impression", "cross_pro",
};
// Numbered apart from kEventNames: video_rewarded is 1 here and 4 there, so a value cannot be cast
// from one enum to the other.
const char* const kAfEventNames[] = {"af_ad_view", "video_rewarded", "show_interstitial", "show_video"};
const char* const kDefaultEvents[] = {"my_first_open", "my_first_game_play", "my_first_action"};
}  // namespace

std::string ToString(EventNameEnum value) {
    return analytics_detail::NameAt(kEventNames, static_cast<int>(value));
}

std::string ToString(EventNameEnumForAf value) {
    return analytics_detail::NameAt(kAfEventNames, static_cast<int>(value));
}

std::string ToString(FireBaseDefaultEvent value) {
    return analytics_detail::NameAt(kDefaultEvents, static_cast<int>(value));
}

}  // namespace kernel
