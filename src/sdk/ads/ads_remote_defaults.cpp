/*
 * Holds the default remote-configuration values for advertising and merges them into another
 * database. Build creates the table, Database keeps the one shared copy, and AddTo copies across
 * the entries that the target lacks. Values already in the target win.
 */
#include "sdk/ads/ads_remote_defaults.h"

#include <algorithm>

namespace ads {

namespace {

remote_config::DefaultRemoteDatabase Build() {
    using K = remote_config::RemoteConfigKey;
    remote_config::DefaultRemoteDatabase d;
    d.defaultConfigs = {
        {K::start_level_show_interstitial, 0},
        {K::interstitial_time_gap, 30},
        {K::seconds_to_dispose_ads, 3600},
        {K::use_open_ads_as_interstitial, false},
        {K::mediation_platform, ""},
        {K::load_native_ads, false},
        {K::force_disable_test_ads, false},
        {K::admob_banner_ad_id, ""},
        {K::admob_inter_ad_id, ""},
        {K::admob_native_banner_ad_id, ""},
        {K::admob_open_ad_id, ""},
        {K::admob_rewarded_ad_id, ""},
        {K::by_level_condition_interstitial_time_gap, ""},
        {K::by_level_condition_admob_banner_id, ""},
        {K::by_level_condition_admob_interstitial_id, ""},
        {K::by_level_condition_admob_native_id, ""},
        {K::by_level_condition_admob_open_id, ""},
        {K::by_level_condition_admob_rewarded_id, ""},
    };
    // The by-level keys are named a second time by element type: the time gap as integers, the ad
    // ids as strings. A new by-level key therefore needs its default above and a place in one of
    // these lists.
    d.listIntCollectionKeys = {K::by_level_condition_interstitial_time_gap};
    d.listStringCollectionKeys = {K::by_level_condition_admob_banner_id, K::by_level_condition_admob_interstitial_id,
                                  K::by_level_condition_admob_native_id, K::by_level_condition_admob_open_id,
                                  K::by_level_condition_admob_rewarded_id};
    return d;
}

template <class T>
bool Contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

const remote_config::DefaultRemoteDatabase& AdsRemoteDefaults::Database() {
    // Built on the first call and kept from then on, so callers may hold the reference; C++
    // guarantees a single initialisation even with several threads.
    static const remote_config::DefaultRemoteDatabase database = Build();
    return database;
}

void AdsRemoteDefaults::AddTo(remote_config::DefaultRemoteDatabase& target) {
    const remote_config::DefaultRemoteDatabase& ours = Database();
    for (const auto& entry : ours.defaultConfigs) {
        // Keys alone are compared. A target that already sets `interstitial_time_gap` to 60 keeps
        // 60 and does not receive the 30 from here, and a second call adds nothing.
        const bool present =
            std::any_of(target.defaultConfigs.begin(), target.defaultConfigs.end(),
                        [&](const remote_config::RemoteConfigDefaultByKey& e) { return e.key == entry.key; });
        if (!present) target.defaultConfigs.push_back(entry);
    }
    // The lists are merged independently of the defaults, so a key whose default was already
    // present is still added to its list if missing there.
    for (remote_config::RemoteConfigKey k : ours.listIntCollectionKeys)
        if (!Contains(target.listIntCollectionKeys, k)) target.listIntCollectionKeys.push_back(k);
    for (remote_config::RemoteConfigKey k : ours.listStringCollectionKeys)
        if (!Contains(target.listStringCollectionKeys, k)) target.listStringCollectionKeys.push_back(k);
}

}  // namespace ads
