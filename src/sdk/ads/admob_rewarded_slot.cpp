/*
 * Loads a rewarded video, shows it on demand, passes the reward on and schedules the slot again
 * once the video has closed or could not appear. The ad, its state and the retry count are fields
 * of the owning adapter, and a successful load refills them before Subscribe attaches the
 * handlers. Listeners hear true from VideoLoaded when an ad arrives and false when it opens, while
 * VideoRewarded fires from the callback given to Show. SDK callbacks check the alive flag first
 * and then do their work through OnMain.
 */
#include "sdk/ads/admob_rewarded_slot.h"

#include <string>

#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/ui_debug_log.h"

namespace ads {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
std::string Seconds(float s) { return std::to_string(static_cast<int>(s)); }
}  // namespace

void AdmobRewardedSlot::Request() {
    const std::string id = owner_.VideoId();
    if (!owner_.MaySend(id, owner_._videoState, "RequestRewardedAd Fail VideoId null",
                        "AdsInstanceAdmob: RequestRewardedAd failed no Internet", AdsInstanceAdmob::OfflineLine::After,
                        *this))
        return;
    owner_.Detail("AdsInstanceAdmob: CreateAndLoadRewardedAd");
    // The state changes before the load starts, so an early answer has the last word on it.
    owner_._videoState = AdsInstance::AdsState::Requesting;
    AdsInstanceAdmob::Drop(owner_._rewardedAd);
    owner_.Sdk().LoadRewarded(id, admob::AdRequest{},
                              owner_.LoadAnswer<admob::IRewardedAd>(AdsInstanceAdmob::Slot::Rewarded, *this));
    owner_.LogAdmob("admob_ad_request", 3, {}, kernel::AdTypeLog::rewarded_video);
}

void AdmobRewardedSlot::HandleLoaded(std::shared_ptr<admob::IRewardedAd> ad) {
    // Back to 1 on success, so the count a run of failures has built up does not lengthen the next
    // wait.
    owner_._retryRewardAttempt = 1;
    owner_._videoState = AdsInstance::AdsState::Loaded;
    owner_._rewardedAd = ad;
    Subscribe(ad);
    const Info info = ad->GetResponseInfo();
    // Missing response info clears the adapter name instead of leaving the one from an earlier ad;
    // the success event below is sent in either case.
    owner_.rewardedAdapter = info ? info->mediationAdapterClassName : std::string();
    owner_.Detail("HandleRewardedAdLoaded" + AdsInstance::GetLast(owner_.VideoId(), 6) +
                  " - Rewarded video loaded:" + TrueFalse(ad->CanShowAd()));
    if (owner_.VideoLoaded) owner_.VideoLoaded->Invoke(true);
    owner_.LogAdmob("admob_ad_load_success", 4, {AdsInstanceAdmob::Source(info), AdsInstanceAdmob::ResponseId(info)},
                    kernel::AdTypeLog::rewarded_video);
}

void AdmobRewardedSlot::HandleLoadFailed(std::optional<admob::AdError> error) {
    const float delay =
        owner_.Backoff(AdsInstanceAdmob::Slot::Rewarded, owner_._retryRewardAttempt, 7, owner_._rewardedAd);
    // An empty error is written out as adError=null, and the failure event further down is then
    // left out because there is no code to report.
    owner_.Detail("HandleOnRewardAdFailedToLoad (" + AdsInstance::GetLast(owner_.VideoId(), 6) +
                  ")  event received with message: " + (error ? error->message : std::string("adError=null")));
    owner_.Detail("Reload Rewarded in " + Seconds(delay) + " seconds");
    if (error)
        owner_.LogAdmob("admob_ad_load_fail", 5, {kernel::LogParameter("error_code", error->code)},
                        kernel::AdTypeLog::rewarded_video);
}

void AdmobRewardedSlot::Subscribe(const std::shared_ptr<admob::IRewardedAd>& ad) {
    std::weak_ptr<bool> alive = owner_.alive_;
    // Weak, because the handlers live in the ad's own events and a shared pointer would keep the
    // ad alive through itself.
    std::weak_ptr<admob::IRewardedAd> weak = ad;
    auto info = [weak] { return AdsInstanceAdmob::InfoOf(weak); };
    auto& e = ad->events;
    e.OnAdFullScreenContentOpened = [=, this] {
        if (!alive.lock()) return;
        AdsInstanceAdmob::OnMain(alive, [this] {
            owner_.Detail("HandleRewardedAdsOpened", true);
            owner_._videoState = AdsInstance::AdsState::Showing;
            owner_._onScreen = "rewarded";
            // The loaded video is being used up now, so listeners are told that none is waiting.
            if (owner_.VideoLoaded) owner_.VideoLoaded->Invoke(false);
        });
    };
    e.OnAdFullScreenContentClosed = [=, this] {
        if (!alive.lock()) return;
        const Info i = info();
        AdsInstanceAdmob::OnMain(alive, [=, this] {
            AdsInstanceAdmob::PostLastScreen();
            owner_.Detail("HandleRewardedAdClosed", true);
            // Only the analytics event depends on the kernel; the state, the next load and the
            // guard below are handled without it.
            if (AdsAnalytics::KernelIsReady())
                owner_.LogAdmob("admob_ad_close", 12, {AdsInstanceAdmob::Source(i)}, kernel::AdTypeLog::rewarded_video);
            owner_._videoState = AdsInstance::AdsState::Closed;
            owner_._onScreen.clear();
            owner_.Schedule(AdsInstanceAdmob::Slot::Rewarded, 0.5f);
            owner_.After(3, [] { AdsManager::VideoOpened = false; });
        });
    };
    e.OnAdFullScreenContentFailed = [=, this](const admob::AdError& error) {
        if (!alive.lock()) return;
        const Info i = info();
        AdsInstanceAdmob::OnMain(alive, [=, this] {
            owner_.LogOpenFail(i, error.code, kernel::AdTypeLog::rewarded_video);
            // A failed show lengthens the wait as a failed load does: after a fresh load the count
            // is 1, so it becomes 2 here and RetryDelay gets 2 and 7.
            ++owner_._retryRewardAttempt;
            const float delay = AdsInstanceAdmob::RetryDelay(owner_._retryRewardAttempt, 7);
            AdsInstanceAdmob::DropIfCurrent(owner_._rewardedAd, weak);
            owner_.Schedule(AdsInstanceAdmob::Slot::Rewarded, delay);
            owner_.Detail("HandleOnRewardAdFailedToShow retryDelay-" + Seconds(delay));
            // The video never appeared, so nothing will close it: the guard
            // the manager raised for it must not stay up for the whole run.
            AdsManager::VideoOpened = false;
        });
    };
    owner_.SubscribeClicksAndPaid(ad, AdsInstanceAdmob::Slot::Rewarded);
}

void AdmobRewardedSlot::Show() {
    if (!owner_._rewardedAd || !owner_._rewardedAd->CanShowAd()) return;
    // A shared copy keeps the ad alive for the whole call, even if something clears the adapter's
    // field meanwhile.
    auto ad = owner_._rewardedAd;
    std::weak_ptr<bool> alive = owner_.alive_;
    std::weak_ptr<admob::IRewardedAd> weak = ad;
    ad->Show([this, alive, weak](const admob::Reward&) {
        // SDK thread.
        if (!alive.lock()) return;
        // If the ad has already gone, the reward still counts: info is then empty and the event
        // carries empty source and response id.
        auto shown = weak.lock();
        const Info info = shown ? shown->GetResponseInfo() : std::nullopt;
        AdsInstanceAdmob::OnMain(alive, [this, info] {
            if (AdsAnalytics::KernelIsReady())
                owner_.LogAdmob("admob_reward_earn", 13,
                                {kernel::LogParameter(kernel::ParameterEnum::ad_source,
                                                      info ? info->mediationAdapterClassName : ""),
                                 kernel::LogParameter("ad_response_id", info ? info->responseId : "")},
                                kernel::AdTypeLog::rewarded_video);
            owner_.Detail("HandleUserEarnedReward");
            // Outside the kernel check, so the player's reward does not depend on analytics being
            // ready. The SDK's reward value is not passed on.
            if (owner_.VideoRewarded) owner_.VideoRewarded->Invoke();
        });
    });
}

}  // namespace ads
