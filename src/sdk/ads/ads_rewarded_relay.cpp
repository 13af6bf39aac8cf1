/*
 * Show parks the caller's reward and event in the manager, then starts the first adapter that
 * reports a ready video. OnRewarded later runs the parked action, posts the event and refreshes
 * the manager's readiness flag. The relay keeps no state of its own, so Show has to come before
 * OnRewarded.
 */
#include "sdk/ads/ads_rewarded_relay.h"

#include <string>
#include <utility>

#include "platform/engine/time.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/analytics/norva_analytic_tracker.h"

namespace ads {

void AdsRewardedRelay::Show(std::function<void()> rewardedAction, Norva::NorvaLogVideoRewarded log) {
    Norva::NorvaAnalyticTracker::RewardedLogName = log.placement;
    manager_.timeStartVideo_ = engine::Time::unscaledTime();
    // Copied before log is moved away, because LogStartVideo still needs the placement further
    // down.
    const std::string placement = log.placement;
    manager_._videoLog = std::move(log);
    manager_._rewardedAction = std::move(rewardedAction);

    AdsInstance* adapter = nullptr;
    for (AdsInstance* a : manager_._readyAdsInstances)
        if (a->IsVideoAdsReady()) {
            adapter = a;
            break;
        }
    if (!adapter) return;
    adapter->ShowVideoAds();
    AdsManager::VideoOpened = true;
    manager_._lastTimeShowInters = engine::Time::realtimeSinceStartup();
    AdsAnalytics::LogStartVideo(placement);
    AdsManager::PostScreenView("RewardedAds");
}

bool AdsRewardedRelay::Ready() const {
    for (AdsInstance* a : manager_._readyAdsInstances)
        if (a->IsVideoAdsReady()) return true;
    return false;
}

void AdsRewardedRelay::OnRewarded() {
    if (manager_._rewardedAction) manager_._rewardedAction();
    // Passing false keeps this event out of attribution, which gets its own two events below.
    if (manager_._videoLog) manager_._videoLog->Post(false);
    manager_.isVideoReady = Ready();
    AdsAnalytics::SendAttribution("video_rewarded", {});
    AdsAnalytics::SendAttribution("af_ad_view", {{"af_adrev_ad_type", "video_rewarded"}});
}

}  // namespace ads
