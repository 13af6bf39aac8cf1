// The request procedures of the AdMob adapter: checks in a fixed order, then
// the request itself and its analytics report; the full-screen formats keep
// theirs in their slot helpers.
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/ui_debug_log.h"

// Starts ad loads for the slots. The two banner procedures pass a chain of checks, replace the old
// view with a new one, subscribe to it, load it and report the request; the outcome comes back
// later through the handlers set by SubscribeBanner. Being offline or getting no view goes to the
// same failure handler as a failed load, whereas the no-ads and hidden-banner checks just return.
// The full-screen formats are forwarded to their slot objects.
void AdsInstanceAdmob::RequestBanner() {
    const std::string id = BannerId();
    if (id.empty()) {
        _bannerState = AdsState::Failed;
        UIDebugLog::Log("RequestBanner Fail BannerId null", LogType::Ads);
        return;
    }
    if (!AdsAnalytics::IsInternetConnection()) {
        Detail("AdsInstanceAdmob: RequestBanner failed no Internet", true);
        HandleBannerLoadFailed(std::nullopt);
        return;
    }
    if (AdsManager::NoAds()) {
        UIDebugLog::Log("Banner not show NoAds", LogType::Ads);
        return;
    }
    if (AdsManager::NotShowBanner) {
        UIDebugLog::Log("Banner not show NotShowBanner", LogType::Ads);
        return;
    }
    if (!showBanner) {
        _bannerState = AdsState::NotStart;
        return;
    }
    // Keeps one banner request in flight at a time: going on would destroy the view that is still
    // loading. Nothing is sent before the SDK is initialised either.
    if (_bannerState == AdsState::Requesting || !_initialized) return;

    Detail("AdsInstanceAdmob: RequestBanner" + GetLast(id, 6));
    DestroyBannerView();
    // The size is worked out again for each request, because an adaptive banner's height depends
    // on the width available at that moment.
    _adaptiveSize = Sdk().AnchoredAdaptiveBannerAdSize(Sdk().FullWidthDp());
    _bannerView = Sdk().CreateBannerView(id, _adaptiveSize, admob::AdPosition::Bottom);
    if (!_bannerView) {
        // No SDK error exists at this point, so a local one with code 0 is made up to give the
        // failure handler something to report.
        HandleBannerLoadFailed(admob::AdError{0, "local", "The banner view could not be created.", ""});
        return;
    }
    // The handlers must be in place before LoadAd, or an early answer could be missed.
    SubscribeBanner(_bannerView, false);
    _bannerView->LoadAd(admob::AdRequest{});
    _bannerState = AdsState::Requesting;
    LogAdmob("admob_ad_request", 3, {}, AdTypeLog::banner);
}

void AdsInstanceAdmob::RequestNativeBanner() {
    const std::string id = NativeBannerId();
    if (id.empty()) {
        // An empty id puts this slot back to NotStart, where the banner slot is marked Failed.
        _nativeBannerState = AdsState::NotStart;
        UIDebugLog::Log("RequestNativeBanner Fail NativeBannerId null", LogType::Ads);
        return;
    }
    // Tested before the connection, so a native slot that is not wanted does not count a failure
    // while offline.
    if (!LoadNative()) return;
    if (!AdsAnalytics::IsInternetConnection()) {
        Detail("AdsInstanceAdmob: RequestNativeBanner failed no Internet", true);
        HandleNativeLoadFailed(std::nullopt);
        return;
    }
    if (AdsManager::NoAds()) {
        UIDebugLog::Log("Banner not show NoAds", LogType::Ads);
        return;
    }
    if (AdsManager::NotShowBanner) {
        UIDebugLog::Log("NativeBanner not showNotShowBanner", LogType::Ads);
        return;
    }
    if (!showBanner) {
        _nativeBannerState = AdsState::NotStart;
        return;
    }
    if (_nativeBannerState == AdsState::Requesting || !_initialized) return;

    Detail("AdsInstanceAdmob: RequestNativeBanner" + GetLast(id, 6));
    DestroyNativeView();
    // A medium rectangle has a fixed size, so no width is measured here.
    _nativeBannerView = Sdk().CreateBannerView(id, admob::AdSize::MediumRectangle(), admob::AdPosition::Bottom);
    if (!_nativeBannerView) {
        HandleNativeLoadFailed(admob::AdError{0, "local", "The banner view could not be created.", ""});
        return;
    }
    SubscribeBanner(_nativeBannerView, true);
    _nativeBannerView->LoadAd(admob::AdRequest{});
    _nativeBannerState = AdsState::Requesting;
    LogAdmob("admob_ad_request", 3, {}, AdTypeLog::native_banner);
}


// These forwards add no checks of their own; whether a request goes out is decided in the slot
// object.
void AdsInstanceAdmob::RequestInterstitial() { interstitialSlot_.Request(); }

void AdsInstanceAdmob::RequestOpenAds() { appOpenSlot_.Request(); }

void AdsInstanceAdmob::RequestRewardedAd() { rewardedSlot_.Request(); }
