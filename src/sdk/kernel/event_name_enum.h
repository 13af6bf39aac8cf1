#pragma once
#include <string>

namespace kernel {

// Analytics event names. The value's name is the text sent.
enum class EventNameEnum {
    app_loading = 0,
    game_scene_level = 1,
    buy_iap = 2,
    show_video = 3,
    video_rewarded = 4,
    show_interstitial = 5,
    level_start = 6,
    remove_ads_success = 7,
    ctr_impression = 8,
    paid_ad_click = 9,
    level_end = 10,
    level_up = 11,
    use_booster = 12,
    post_score = 13,
    app_spent_time = 14,
    tutorial_begin = 15,
    tutorial_complete = 16,
    screen_view = 17,
    earn_virtual_currency = 18,
    spend_virtual_currency = 19,
    show_rate = 20,
    click_icon_shortcut = 21,
    af_purchase = 22,
    click_shop = 23,
    paid_ad_impression = 24,
    cross_pro = 25,
};

// Attribution (AppsFlyer) event names.
enum class EventNameEnumForAf {
    af_ad_view = 0,
    video_rewarded = 1,
    show_interstitial = 2,
    show_video = 3,
};

// Once-per-installation events; the name is also the stored flag's key.
enum class FireBaseDefaultEvent {
    my_first_open = 0,
    my_first_game_play = 1,
    my_first_action = 2,
};

// The wire text of each value. A value outside the enumeration is a
// programming error: it asserts in debug builds and gives "" otherwise.
std::string ToString(EventNameEnum value);
std::string ToString(EventNameEnumForAf value);
std::string ToString(FireBaseDefaultEvent value);

}  // namespace kernel
