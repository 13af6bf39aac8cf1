#include "sdk/remote_config/remote_config_key.h"

#include <cstddef>

#include "platform/engine/log.h"

namespace remote_config {

namespace {

struct KeyName {
    RemoteConfigKey key;
    const char* name;
};

constexpr KeyName kKeys[] = {
    {RemoteConfigKey::start_level_show_interstitial, "start_level_show_interstitial"},
    {RemoteConfigKey::interstitial_time_gap, "interstitial_time_gap"},
    {RemoteConfigKey::display_list_view_ads, "display_list_view_ads"},
    {RemoteConfigKey::level_show_cross_app, "level_show_cross_app"},
    {RemoteConfigKey::app_sku_ignore_list, "app_sku_ignore_list"},
    {RemoteConfigKey::cross_app_data, "cross_app_data"},
    {RemoteConfigKey::replace_level, "replace_level"},
    {RemoteConfigKey::show_banner_enable, "show_banner_enable"},
    {RemoteConfigKey::seconds_to_dispose_ads, "seconds_to_dispose_ads"},
    {RemoteConfigKey::use_open_ads_as_interstitial, "use_open_ads_as_interstitial"},
    {RemoteConfigKey::mediation_platform, "mediation_platform"},
    {RemoteConfigKey::load_native_ads, "load_native_ads"},
    {RemoteConfigKey::force_disable_test_ads, "force_disable_test_ads"},
    {RemoteConfigKey::admob_inter_ad_id, "admob_inter_ad_id"},
    {RemoteConfigKey::admob_banner_ad_id, "admob_banner_ad_id"},
    {RemoteConfigKey::admob_native_banner_ad_id, "admob_native_banner_ad_id"},
    {RemoteConfigKey::admob_rewarded_ad_id, "admob_rewarded_ad_id"},
    {RemoteConfigKey::admob_open_ad_id, "admob_open_ad_id"},
    {RemoteConfigKey::max_inter_ad_id, "max_inter_ad_id"},
    {RemoteConfigKey::max_banner_ad_id, "max_banner_ad_id"},
    {RemoteConfigKey::max_native_banner_ad_id, "max_native_banner_ad_id"},
    {RemoteConfigKey::max_rewarded_ad_id, "max_rewarded_ad_id"},
    {RemoteConfigKey::max_open_ad_id, "max_open_ad_id"},
    {RemoteConfigKey::policy_url, "policy_url"},
    {RemoteConfigKey::more_game_url, "more_game_url"},
    {RemoteConfigKey::fan_page_url, "fan_page_url"},
    {RemoteConfigKey::notifications, "notifications"},
    {RemoteConfigKey::notify_day_title, "notify_day_title"},
    {RemoteConfigKey::notify_day_content, "notify_day_content"},
    {RemoteConfigKey::notify_week_title, "notify_week_title"},
    {RemoteConfigKey::notify_week_content, "notify_week_content"},
    {RemoteConfigKey::game_play_level_log, "game_play_level_log"},
    {RemoteConfigKey::game_play_level_pass_to_rate, "game_play_level_pass_to_rate"},
    {RemoteConfigKey::undo_default, "undo_default"},
    {RemoteConfigKey::remote_enable, "remote_enable"},
    {RemoteConfigKey::internet_connection, "internet_connection"},
    {RemoteConfigKey::internet_connection_level, "internet_connection_level"},
    {RemoteConfigKey::by_level_condition_interstitial_time_gap, "by_level_condition_interstitial_time_gap"},
    {RemoteConfigKey::by_level_condition_admob_banner_id, "by_level_condition_admob_banner_id"},
    {RemoteConfigKey::by_level_condition_admob_interstitial_id, "by_level_condition_admob_interstitial_id"},
    {RemoteConfigKey::by_level_condition_admob_rewarded_id, "by_level_condition_admob_rewarded_id"},
    {RemoteConfigKey::by_level_condition_admob_open_id, "by_level_condition_admob_open_id"},
    {RemoteConfigKey::by_level_condition_admob_native_id, "by_level_condition_admob_native_id"},
    {RemoteConfigKey::by_level_condition_max_banner_id, "by_level_condition_max_banner_id"},
    {RemoteConfigKey::by_level_condition_max_interstitial_id, "by_level_condition_max_interstitial_id"},
    {RemoteConfigKey::by_level_condition_max_rewarded_id, "by_level_condition_max_rewarded_id"},
    {RemoteConfigKey::by_level_condition_max_open_id, "by_level_condition_max_open_id"},
    {RemoteConfigKey::by_level_condition_max_native_id, "by_level_condition_max_native_id"},
};

}  // namespace

std::string ToString(RemoteConfigKey key) {
    for (const auto& k : kKeys)
        if (k.key == key) return k.name;
    engine::Log::Error("Unknown RemoteConfigKey " + std::to_string(static_cast<int>(key)));
    return {};
}

std::optional<RemoteConfigKey> RemoteConfigKeyFromString(std::string_view name) {
    for (const auto& k : kKeys)
        if (name == k.name) return k.key;
    return std::nullopt;
}

const RemoteConfigKey* AllRemoteConfigKeys(size_t* count) {
    static RemoteConfigKey all[std::size(kKeys)];
    static bool filled = false;
    if (!filled) {
        for (size_t i = 0; i < std::size(kKeys); ++i) all[i] = kKeys[i].key;
        filled = true;
    }
    if (count) *count = std::size(kKeys);
    return all;
}

}  // namespace remote_config
