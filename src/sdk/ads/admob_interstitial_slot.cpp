/*
 * Takes an interstitial from request through load to its show events, and then round again:
 * closing or failing to show schedules the slot half a second later. The state, the held ad and
 * the retry count live in the owning adapter, so the slot carries nothing of its own between
 * calls. A load ends in HandleLoaded, which stores the ad and attaches its handlers, or in
 * HandleLoadFailed, which backs off. The full-screen handlers move their work to the main thread
 * before they touch the adapter's fields.
 */
#include "sdk/ads/admob_interstitial_slot.h"

#include <string>

#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/ui_debug_log.h"

namespace ads {

namespace {
// Drops the fraction, so 2.9 reads as 2; only the log text is rounded, the delay itself keeps its
// full value.
std::string Seconds(float s) { return std::to_string(static_cast<int>(s)); }
}  // namespace

void AdmobInterstitialSlot::Request() {
    const std::string id = owner_.InterstitialId();
    if (!owner_.MaySend(id, owner_._intersState, "RequestInterstitial Fail InterstitialId=null",
                        "AdsInstanceAdmob: RequestInterstitial failed no Internet",
                        AdsInstanceAdmob::OfflineLine::Before, *this))
        return;
    owner_.Detail("AdsInstanceAdmob: RequestInterstitial" + AdsInstance::GetLast(id, 6));
    // Set ahead of the load call, so this line cannot overwrite the state an answer brings,
    // however soon it comes.
    owner_._intersState = AdsInstance::AdsState::Requesting;
    AdsInstanceAdmob::Drop(owner_._interstitial);
    owner_.Sdk().LoadInterstitial(
        id, admob::AdRequest{}, owner_.LoadAnswer<admob::IInterstitialAd>(AdsInstanceAdmob::Slot::Interstitial, *this));
    owner_.LogAdmob("admob_ad_request", 3, {}, kernel::AdTypeLog::interstitial);
}

void AdmobInterstitialSlot::HandleLoaded(std::shared_ptr<admob::IInterstitialAd> ad) {
    kernel::UIDebugLog::Log(
        "HandleOnInterstitialAdLoaded:" + AdsInstance::GetLast(owner_.InterstitialId(), 6) + " event received",
        kernel::LogType::Ads);
    owner_.retryIntersAttempt = 1;
    owner_._intersState = AdsInstance::AdsState::Loaded;
    owner_._interstitial = ad;
    Subscribe(ad);
    // Without response info no success event is sent and interstitialAdapter keeps its earlier
    // name; the slot counts as Loaded all the same.
    if (const Info info = ad->GetResponseInfo()) {
        owner_.interstitialAdapter = info->mediationAdapterClassName;
        owner_.LogAdmob("admob_ad_load_success", 4,
                        {AdsInstanceAdmob::Source(info), AdsInstanceAdmob::ResponseId(info)},
                        kernel::AdTypeLog::interstitial);
    }
}

void AdmobInterstitialSlot::HandleLoadFailed(std::optional<admob::AdError> error) {
    const float delay =
        owner_.Backoff(AdsInstanceAdmob::Slot::Interstitial, owner_.retryIntersAttempt, 8, owner_._interstitial);
    // An empty error skips the message here and the failure event below, but the backoff has
    // already run by then.
    if (error)
        owner_.Detail("HandleOnInterstitialAdFailedToLoad (" + AdsInstance::GetLast(owner_.InterstitialId(), 6) +
                      ") event received with message: " + error->responseInfo);
    owner_.Detail("Reload Interstitial in " + Seconds(delay) + " seconds");
    if (error)
        owner_.LogAdmob("admob_ad_load_fail", 5, {kernel::LogParameter("error_code", error->code)},
                        kernel::AdTypeLog::interstitial);
}

// The handlers are stored inside the ad, so they hold it weakly: a shared pointer there would make
// the ad own itself and keep it from being freed. The raw `this` is used only after the alive flag
// could be locked.
void AdmobInterstitialSlot::Subscribe(const std::shared_ptr<admob::IInterstitialAd>& ad) {
    std::weak_ptr<bool> alive = owner_.alive_;
    std::weak_ptr<admob::IInterstitialAd> weak = ad;
    auto info = [weak] { return AdsInstanceAdmob::InfoOf(weak); };
    auto dropIfCurrent = [this, weak] { AdsInstanceAdmob::DropIfCurrent(owner_._interstitial, weak); };
    auto& e = ad->events;
    e.OnAdFullScreenContentOpened = [=, this] {
        if (!alive.lock()) return;
        AdsInstanceAdmob::OnMain(alive, [this] {
            owner_._intersState = AdsInstance::AdsState::Showing;
            AdsManager::OpenAdsOrInterstitialOpened = true;
            owner_._onScreen = "interstitial";
            owner_.Detail("HandleOnInterstitialAdOpening event received");
        });
    };
    e.OnAdFullScreenContentClosed = [=, this] {
        if (!alive.lock()) return;
        // Read before the hop and carried along as a copy, since the ad may be gone when the main
        // thread gets to it.
        const Info i = info();
        AdsInstanceAdmob::OnMain(alive, [=, this] {
            AdsInstanceAdmob::PostLastScreen();
            owner_.LogAdmob("admob_ad_close", 12, {AdsInstanceAdmob::Source(i)}, kernel::AdTypeLog::interstitial);
            owner_._intersState = AdsInstance::AdsState::Closed;
            owner_._onScreen.clear();
            owner_.Detail("HandleOnInterstitialAdClosed event received");
            dropIfCurrent();
            owner_.Schedule(AdsInstanceAdmob::Slot::Interstitial, 0.5f);
            // The flag outlasts the Closed state by three seconds instead of falling together with
            // it.
            owner_.After(3, [] { AdsManager::OpenAdsOrInterstitialOpened = false; });
        });
    };
    e.OnAdFullScreenContentFailed = [=, this](const admob::AdError& error) {
        if (!alive.lock()) return;
        const Info i = info();
        AdsInstanceAdmob::OnMain(alive, [=, this] {
            owner_.LogOpenFail(i, error.code, kernel::AdTypeLog::interstitial);
            // The text stays empty unless logFail is set; `error` itself was copied into this
            // lambda, so it outlives the SDK's reference.
            const std::string message = owner_.logFail ? error.message : std::string();
            dropIfCurrent();
            owner_._intersState = AdsInstance::AdsState::Closed;
            AdsInstanceAdmob::PostLastScreen();
            owner_.Schedule(AdsInstanceAdmob::Slot::Interstitial, 0.5f);
            owner_.Detail("HandleOnInterstitialAdFailedToShow event received with message: " + message);
        });
    };
    owner_.SubscribeClicksAndPaid(ad, AdsInstanceAdmob::Slot::Interstitial);
}

}  // namespace ads
