/*
 * Maps analytics enum values to the text sent for them, using one table per enum indexed by the
 * enumerator's integer value. Each ToString overload chooses its table and leaves the lookup to a
 * shared helper.
 */
#include "sdk/kernel/parameter_enum.h"

#include "sdk/kernel/enum_names.h"

namespace kernel {

namespace {
// Entry i is the text of enumerator i, so score, which is 18, must stay the nineteenth entry.
// Adding an enumerator in the middle without its text here would shift the later keys with no
// compile error.
const char* const kParameterNames[] = {
    "placement",     "af_adrev_ad_type", "log_level",       "value",
    "name",          "level",            "product_click_buy", "in_app_key",
    "store_product_id", "price",         "ad_format",       "ad_value",
    "placement_name", "fb_instance_id",  "mode",            "use_booster_count",
    "play_time",     "move_count",       "score",           "highest_score",
    "success",       "lose_cause",       "is_first_play",   "character",
    "time_msec",     "screen_name",      "screen_class",    "item_type",
    "item_id",       "open_by",          "action",          "shortcut",
    "virtual_currency_name", "ad_placement", "ad_source",   "ad_platform",
};
const char* const kAfParameterNames[] = {
    "af_adrev_ad_type", "af_revenue",  "af_quantity",   "af_content_type",
    "af_content_id",    "af_order_id", "af_receipt_id", "af_currency",
};
// Kept apart from the parameter keys, where level has index 5 instead of 1.
const char* const kUserPropertyNames[] = {"last_screen", "level"};
const char* const kParameterValues[] = {"IntersAds", "RewardedAds", "ad_break"};
}  // namespace

std::string ToString(ParameterEnum value) {
    return analytics_detail::NameAt(kParameterNames, static_cast<int>(value));
}

std::string ToString(ParameterEnumForAf value) {
    return analytics_detail::NameAt(kAfParameterNames, static_cast<int>(value));
}

std::string ToString(UserPropertyName value) {
    return analytics_detail::NameAt(kUserPropertyNames, static_cast<int>(value));
}

std::string ToString(ParameterValue value) {
    return analytics_detail::NameAt(kParameterValues, static_cast<int>(value));
}

}  // namespace kernel
