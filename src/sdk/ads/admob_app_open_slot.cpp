/*
 * Runs one app-open ad through its cycle: Request starts a load, HandleLoaded stores the ad or
 * HandleLoadFailed backs off, Show attaches the event handlers and presents it, and closing or
 * failing to show schedules the next request. The ad, its state and the retry count live in the
 * owning adapter, which must therefore outlive this slot. Event handlers hop to the main thread
 * before they touch those fields.
 */
#include "sdk/ads/admob_app_open_slot.h"

#include <string>

#include "platform/engine/log.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/ui_debug_log.h"

namespace ads {

namespace {
// Cuts the fraction off for the log: 2.9 is printed as 2.
std::string Seconds(float s) { return std::to_string(static_cast<int>(s)); }
}  // namespace

void AdmobAppOpenSlot::Request() {
    const std::string id = owner_.OpenId();
    if (!owner_.MaySend(id, owner_._openAdsState, "RequestOpenAds Fail OpenId null",
                        "AdsInstanceAdmob: RequestOpenAds failed no Internet", AdsInstanceAdmob::OfflineLine::Before,
                        *this))
        return;
    owner_.Detail("AdsInstanceAdmob: RequestOpenAds");
    // Set before the load is started, so that it cannot overwrite the state written by an early
    // answer.
    owner_._openAdsState = AdsInstance::AdsState::Requesting;
    AdsInstanceAdmob::Drop(owner_._appOpenAds);
    owner_.Sdk().LoadAppOpen(id, admob::ScreenOrientation::Portrait, admob::AdRequest{},
                             owner_.LoadAnswer<admob::IAppOpenAd>(AdsInstanceAdmob::Slot::AppOpen, *this));
    owner_.LogAdmob("admob_ad_request", 3, {}, kernel::AdTypeLog::app_open);
}

void AdmobAppOpenSlot::HandleLoaded(std::shared_ptr<admob::IAppOpenAd> ad) {
    // A success puts the count back to its starting value, so a later failure does not inherit the
    // long delays of an earlier run of failures.
    owner_.retryOpenAttempt = 1;
    owner_._openAdsState = AdsInstance::AdsState::Loaded;
    owner_._appOpenAds = ad;
    const Info info = ad->GetResponseInfo();
    // With no response info the name is emptied, so the adapter of the previous ad is not reported
    // for this one.
    owner_.openAdsAdapter = info ? info->mediationAdapterClassName : std::string();
    owner_.Detail("HandleOnOpenAdLoaded event received: " + AdsInstance::GetLast(owner_.OpenId(), 6));
}

void AdmobAppOpenSlot::HandleLoadFailed(std::optional<admob::AdError> error) {
    // Backoff gets the slot, the counter and the held ad, and returns the delay that the log line
    // below prints.
    const float delay = owner_.Backoff(AdsInstanceAdmob::Slot::AppOpen, owner_.retryOpenAttempt, 8, owner_._appOpenAds);
    owner_.Detail("HandleOnOpenAdFailedToLoad (" + AdsInstance::GetLast(owner_.OpenId(), 6) +
                  ")  event received with message: " + (error ? error->message : std::string("adError=null")));
    owner_.Detail("Reload OpenAds in " + Seconds(delay) + " seconds");
    // A failure without an error object is logged as "adError=null" but sends no analytics event,
    // as there is no code to report.
    if (error)
        owner_.LogAdmob("admob_ad_load_fail", 5, {kernel::LogParameter("error_code", error->code)},
                        kernel::AdTypeLog::app_open);
}

void AdmobAppOpenSlot::Subscribe(const std::shared_ptr<admob::IAppOpenAd>& ad) {
    std::weak_ptr<bool> alive = owner_.alive_;
    // The handlers are stored inside the ad itself; a shared pointer captured in them would form a
    // cycle and keep the ad alive for good.
    std::weak_ptr<admob::IAppOpenAd> weak = ad;
    auto info = [weak] { return AdsInstanceAdmob::InfoOf(weak); };
    auto dropIfCurrent = [this, weak] { AdsInstanceAdmob::DropIfCurrent(owner_._appOpenAds, weak); };
    auto& e = ad->events;
    // The owner is checked on arrival, and its token goes along to OnMain because the owner may go
    // away before the main thread gets to the call.
    e.OnAdFullScreenContentOpened = [=, this] {
        if (!alive.lock()) return;
        AdsInstanceAdmob::OnMain(alive, [this] {
            // The app-open slot never enters Showing.
            AdsManager::OpenAdsOrInterstitialOpened = true;
            owner_._onScreen = "app_open";
            owner_.Detail("HandleOnOpenAdsOpened event received");
        });
    };
    e.OnAdFullScreenContentClosed = [=, this] {
        if (!alive.lock()) return;
        AdsInstanceAdmob::OnMain(alive, [=, this] {
            engine::Log::Info("Closed app open ad");
            owner_._openAdsState = AdsInstance::AdsState::Closed;
            owner_._onScreen.clear();
            owner_.Detail("HandleOnOpenAdsClosed event received");
            dropIfCurrent();
            owner_.Schedule(AdsInstanceAdmob::Slot::AppOpen, 0.5f);
            // The opened flag stays up for 3 more seconds after closing, so code that reads it
            // during the return to the game still sees that an ad was just on screen.
            owner_.After(3, [] {
                engine::Log::Info("tavin waitToOpenFalse");
                AdsManager::OpenAdsOrInterstitialOpened = false;
            });
        });
    };
    // A failed show also ends in Closed with a new request after 0.5 s. It leaves the opened flag
    // alone, since the opened event is what raises it.
    e.OnAdFullScreenContentFailed = [=, this](const admob::AdError& error) {
        if (!alive.lock()) return;
        AdsInstanceAdmob::OnMain(alive, [=, this] {
            dropIfCurrent();
            owner_._openAdsState = AdsInstance::AdsState::Closed;
            owner_.Schedule(AdsInstanceAdmob::Slot::AppOpen, 0.5f);
            owner_.Detail("HandleOnOpenAdFailedToLoad event received with message: " + error.message);
        });
    };
    owner_.SubscribeClicksAndPaid(ad, AdsInstanceAdmob::Slot::AppOpen);
}

bool AdmobAppOpenSlot::Show() {
    if (!owner_._appOpenAds || owner_._openAdsState == AdsInstance::AdsState::Showing) return false;
    // The handlers go on before Show, otherwise an early opened or failed event would be lost.
    Subscribe(owner_._appOpenAds);
    engine::Log::Info("show open ads");
    owner_._appOpenAds->Show();
    // True means the show was asked for; a failure to present arrives later through the failed
    // event.
    return true;
}

}  // namespace ads
