/*
 * Decides whether an interstitial may start now and which adapter shows it. Apply runs the rules
 * one after another and stops at the first that fails, so the log names a single reason; the time
 * gap and the adapter search come last and can also be called alone. The state it tests belongs to
 * AdsManager and the remote configuration, and nothing here changes it: the manager stamps the
 * clock itself once a show starts.
 */
#include "sdk/ads/ads_interstitial_rules.h"

#include <cstdio>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/saturating.h"
#include "platform/engine/time.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/ui_debug_log.h"
#include "sdk/remote_config/config_fetch_status.h"
#include "sdk/remote_config/remote_config_helper.h"
#include "sdk/remote_config/shared_remote_config_controller.h"

namespace ads {

namespace {

double Now() { return engine::Time::realtimeSinceStartup(); }

// A float as the log lines print it: up to seven significant digits.
std::string Number(double v) {
    char buf[32];
    // The value is narrowed to float before printing, so 1234.56789 comes out as 1234.568.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(static_cast<float>(v)));
    return buf;
}

}  // namespace

bool AdsInterstitialRules::Apply(bool isOnFocus, int level, bool conditionLevel, AdsInstance*& chosen) {
    // Both helpers log and return false, so a rule can refuse in a single statement.
    auto refuse = [](const std::string& why) {
        kernel::UIDebugLog::Log("Couldn't start inters Ads : " + why, kernel::LogType::Ads);
        return false;
    };
    auto flag = [](const char* name) {
        kernel::UIDebugLog::Log(std::string("Couldn't start inters Ads :'") + name + ":" + "True",
                                kernel::LogType::Ads);
        return false;
    };
    if (manager_.IsNoAds()) return refuse("NoAds=true");
    const remote_config::ConfigFetchStatus status = remote_config::SharedRemoteConfigController::FetchStatus;
    // A failed fetch passes as well as a successful one, so a device without a connection can
    // still show ads; any other status refuses.
    if (status != remote_config::ConfigFetchStatus::Fetched && status != remote_config::ConfigFetchStatus::FetchedFail)
        return refuse(std::string("RemoteConfig not Fetched") + ToString(status));
    if (AdsManager::BannerOpened) return flag("BannerOpened");
    if (AdsManager::OpenAdsOrInterstitialOpened) return flag("OpenAdsOrInterstitialOpened");
    if (AdsManager::VideoOpened) return flag("VideoOpened");
    if (AdsManager::AppLeaving) return flag("AppLeaving");
    if (conditionLevel) {
        // The start level itself is allowed: with a setting of 3, level 2 is refused and level 3
        // passes.
        const int64_t startLevel = remote_config::RemoteConfigHelper::GetValueInt(
            remote_config::RemoteConfigKey::start_level_show_interstitial);
        if (level < startLevel)
            return refuse("Level condition not valid level=" + std::to_string(level) + " < " +
                          std::to_string(startLevel) + "(condition)");
    }
    if (!TimeGapPassed(level))
        return refuse("Time gap invalid " + Number(Now() - manager_._lastTimeShowInters) + " < interstitial_time_gap=" +
                      std::to_string(remote_config::RemoteConfigHelper::GetValueInt(
                          remote_config::RemoteConfigKey::interstitial_time_gap)) +
                      ")");
    // `chosen` is written here and nowhere else, so it keeps the caller's value when an earlier
    // rule refuses and becomes null when no adapter is ready.
    chosen = ReadyAdapter(isOnFocus);
    if (!chosen) return refuse("No ads ready, total source =" + std::to_string(manager_._adsInstances.size()));
    return true;
}

bool AdsInterstitialRules::TimeGapPassed(int level) const {
    const int gapDefault = engine::Saturating::Clamp<int>(
        remote_config::RemoteConfigHelper::GetValueInt(remote_config::RemoteConfigKey::interstitial_time_gap));
    // The general gap applies when there is no controller, and is also handed to the by-level
    // lookup as its fallback.
    int gap = gapDefault;
    if (const auto* rc = remote_config::SharedRemoteConfigController::Instance())
        gap = rc->GetValueByLevel(remote_config::RemoteConfigKey::by_level_condition_interstitial_time_gap, level,
                                  gapDefault);
    // With a gap of 30 and the last show at 100, the next is allowed from 130 on. The clock field
    // starts at -999, so at second 5 the elapsed time is already 1004 and the first show is not
    // held back by such a gap.
    return Now() - manager_._lastTimeShowInters >= gap;
}

AdsInstance* AdsInterstitialRules::ReadyAdapter(bool isOnFocus) const {
    if (manager_._readyAdsInstances.empty()) engine::Log::Error("Norva no AdsIntance initialized");
    // List order is the priority: the first adapter that is ready wins, and an empty list falls
    // through to null.
    for (AdsInstance* a : manager_._readyAdsInstances) {
        if (a->IsInterstitialReadyFor(isOnFocus)) {
            engine::Log::Info("ads ready:" + a->ToString());
            return a;
        }
    }
    return nullptr;
}

}  // namespace ads
