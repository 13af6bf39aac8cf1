// Event handling of the AdMob adapter, on the main thread: loads, load
// failures with their backoff, clicks and paid impressions.
#include <exception>

#include "platform/engine/log.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/ads/ads_platform.h"
#include "sdk/analytics/norva_analytic_tracker.h"
#include "sdk/analytics/norva_log_last_screen_view.h"
#include "sdk/analytics/norva_paid_ad_click.h"
#include "sdk/kernel/ui_debug_log.h"

namespace {

std::string Seconds(float s) { return std::to_string(static_cast<int>(s)); }

}  // namespace

LogParameter AdsInstanceAdmob::Source(const Info& info) {
    return LogParameter(ParameterEnum::ad_source, info ? info->mediationAdapterClassName : std::string());
}

LogParameter AdsInstanceAdmob::ResponseId(const Info& info) {
    return LogParameter("ad_response_id", info ? info->responseId : std::string());
}

void AdsInstanceAdmob::PostLastScreen() {
    Norva::NorvaLogLastScreenView view;
    view.Post(false);
}

// ---- Loaded ----

void AdsInstanceAdmob::HandleBannerLoaded(Info info) {
    _bannerState = AdsState::Loaded;
    const std::string id = BannerId();
    if (id != _lastBanner) {
        _lastBanner = id;
        UIDebugLog::Log("HandleBannerAdLoaded=" + GetLast(id, 6), LogType::Ads);
    }
    if (OnBannerShow) OnBannerShow->Invoke(true);
    if (info) {
        if (_bannerView) AdsManager::BannerHeight = _bannerView->GetHeightInPixels();
        bannerAdapter = info->mediationAdapterClassName;
        LogAdmob("admob_ad_load_success", 4, {Source(info), ResponseId(info)}, AdTypeLog::banner);
    }
}

void AdsInstanceAdmob::HandleNativeLoaded(Info info) {
    _nativeBannerState = AdsState::Loaded;
    UIDebugLog::Log("on NativeBanner Load:" + GetLast(NativeBannerId(), 6), LogType::Service);
    nativeBannerAdapter = info ? info->mediationAdapterClassName : std::string();
    // It waits hidden until the manager switches to it.
    HideNativeBanner();
    LogAdmob("admob_ad_load_success", 4, {Source(info), ResponseId(info)}, AdTypeLog::native_banner);
}

// ---- Load failed (no error: the request was not sent for want of a connection) ----

void AdsInstanceAdmob::HandleBannerLoadFailed(std::optional<admob::AdError> error) {
    _bannerState = AdsState::Failed;
    After(0.1f, [this] {
        if (OnBannerShow) OnBannerShow->Invoke(false);
    });
    ++_retryBannerAttempt;
    const float delay = RetryDelay(_retryBannerAttempt, 7);
    DestroyBannerView();
    Schedule(Slot::Banner, delay);
    Detail("HandleBannerAdFailedToLoad (" + GetLast(BannerId(), 6) + ")  event received with message: " +
           (error ? error->message : std::string("adError=null")));
    Detail("Reload Banner in " + Seconds(delay) + " seconds");
    if (error) LogAdmob("admob_ad_load_fail", 5, {LogParameter("error_code", error->code)}, AdTypeLog::banner);
}

void AdsInstanceAdmob::HandleNativeLoadFailed(std::optional<admob::AdError> error) {
    _nativeBannerState = AdsState::Failed;
    ++_retryNativeBannerAttempt;
    const float delay = RetryDelay(_retryNativeBannerAttempt, 7);
    DestroyNativeView();
    Schedule(Slot::Native, delay);
    Detail("HandleNativeBannerAdFailedToLoad (" + GetLast(NativeBannerId(), 6) + ")  event received with message: " +
           (error ? error->message : std::string("adError=null")));
    Detail("Reload NativeBanner in " + Seconds(delay) + " seconds");
    if (error) LogAdmob("admob_ad_load_fail", 5, {LogParameter("error_code", error->code)}, AdTypeLog::native_banner);
}

// ---- Clicks and revenue ----

void AdsInstanceAdmob::HandleClicked(Slot slot) {
    Norva::NorvaPaidAdClick click;
    switch (slot) {
        case Slot::Banner:
            click.ad_format = AdTypeLog::banner;
            click.ad_placement = "banner";
            break;
        case Slot::Native:
            click.ad_format = AdTypeLog::native;
            click.ad_placement = "banner";
            break;
        case Slot::Interstitial:
            click.ad_format = AdTypeLog::interstitial;
            click.ad_placement = Norva::NorvaAnalyticTracker::InterstitialLogName;
            break;
        case Slot::AppOpen:
            click.ad_format = AdTypeLog::app_open;
            click.ad_placement = Norva::NorvaAnalyticTracker::InterstitialLogName;
            break;
        case Slot::Rewarded:
            click.ad_format = AdTypeLog::rewarded_video;
            click.ad_placement = Norva::NorvaAnalyticTracker::RewardedLogName;
            break;
    }
    click.fb_instance_id = AdsAnalytics::FirebaseInstanceId();
    click.Post(false);
}

void AdsInstanceAdmob::HandlePaid(Slot slot, const admob::AdValue& value, Info info) {
    std::string placement;
    std::string adapter;
    AdTypeLog type = AdTypeLog::undefined;
    switch (slot) {
        case Slot::Banner:
            placement = "banner";
            adapter = bannerAdapter;
            type = AdTypeLog::banner;
            break;
        case Slot::Native:
            adapter = nativeBannerAdapter;
            type = AdTypeLog::native_banner;
            break;
        case Slot::Interstitial:
            placement = Norva::NorvaAnalyticTracker::InterstitialLogName;
            adapter = interstitialAdapter;
            type = AdTypeLog::interstitial;
            break;
        case Slot::AppOpen:
            placement = Norva::NorvaAnalyticTracker::InterstitialLogName;
            adapter = openAdsAdapter;
            type = AdTypeLog::app_open;
            break;
        case Slot::Rewarded:
            placement = Norva::NorvaAnalyticTracker::RewardedLogName;
            adapter = rewardedAdapter;
            type = AdTypeLog::rewarded_video;
            break;
    }
    Detail(AdTypeLogName(type) + " HandleAdPaidEvent event received ");
    const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
    Norva::NorvaAnalyticTracker::LogRevenue(AdsPlatform::googleadmob, adapter, revenue,
                                            admob::PrecisionTypeName(value.precision), type,
                                            AdsAnalytics::FirebaseInstanceId(), placement, value.currencyCode);
    LogAdmob("admob_ad_open_success", 10,
             {Source(info), LogParameter(ParameterEnum::ad_value, static_cast<float>(value.valueMicros)),
              ResponseId(info)},
             slot == Slot::AppOpen ? AdTypeLog::interstitial : type);
}
