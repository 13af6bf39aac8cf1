#pragma once
#include <string>

namespace kernel {

// Analytics parameter keys. The value's name is the key sent.
enum class ParameterEnum {
    placement = 0,
    af_adrev_ad_type = 1,
    log_level = 2,
    value = 3,
    name = 4,
    level = 5,
    product_click_buy = 6,
    in_app_key = 7,
    store_product_id = 8,
    price = 9,
    ad_format = 10,
    ad_value = 11,
    placement_name = 12,
    fb_instance_id = 13,
    mode = 14,
    use_booster_count = 15,
    play_time = 16,
    move_count = 17,
    score = 18,
    highest_score = 19,
    success = 20,
    lose_cause = 21,
    is_first_play = 22,
    character = 23,
    time_msec = 24,
    screen_name = 25,
    screen_class = 26,
    item_type = 27,
    item_id = 28,
    open_by = 29,
    action = 30,
    shortcut = 31,
    virtual_currency_name = 32,
    ad_placement = 33,
    ad_source = 34,
    ad_platform = 35,
};

// Attribution (AppsFlyer) parameter keys.
enum class ParameterEnumForAf {
    af_adrev_ad_type = 0,
    af_revenue = 1,
    af_quantity = 2,
    af_content_type = 3,
    af_content_id = 4,
    af_order_id = 5,
    af_receipt_id = 6,
    af_currency = 7,
};

// Analytics user-property names.
enum class UserPropertyName {
    last_screen = 0,
    level = 1,
};

// Standard placements.
enum class ParameterValue {
    IntersAds = 0,
    RewardedAds = 1,
    ad_break = 2,
};

// The wire text of each value. A value outside the enumeration is a
// programming error: it asserts in debug builds and gives "" otherwise.
std::string ToString(ParameterEnum value);
std::string ToString(ParameterEnumForAf value);
std::string ToString(UserPropertyName value);
std::string ToString(ParameterValue value);

}  // namespace kernel
