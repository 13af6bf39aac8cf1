// The five request procedures of the AdMob adapter: checks in a fixed order,
// then the request itself and its analytics report.
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/ui_debug_log.h"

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
    if (_bannerState == AdsState::Requesting || !_initialized) return;

    Detail("AdsInstanceAdmob: RequestBanner" + GetLast(id, 6));
    DestroyBannerView();
    _adaptiveSize = Sdk().AnchoredAdaptiveBannerAdSize(Sdk().FullWidthDp());
    _bannerView = Sdk().CreateBannerView(id, _adaptiveSize, admob::AdPosition::Bottom);
    if (!_bannerView) {
        HandleBannerLoadFailed(admob::AdError{0, "local", "The banner view could not be created.", ""});
        return;
    }
    SubscribeBanner(_bannerView, false);
    _bannerView->LoadAd(admob::AdRequest{});
    _bannerState = AdsState::Requesting;
    LogAdmob("admob_ad_request", 3, {}, AdTypeLog::banner);
}

void AdsInstanceAdmob::RequestNativeBanner() {
    const std::string id = NativeBannerId();
    if (id.empty()) {
        _nativeBannerState = AdsState::NotStart;
        UIDebugLog::Log("RequestNativeBanner Fail NativeBannerId null", LogType::Ads);
        return;
    }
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

void AdsInstanceAdmob::RequestInterstitial() {
    const std::string id = InterstitialId();
    if (id.empty()) {
        _intersState = AdsState::Failed;
        UIDebugLog::Log("RequestInterstitial Fail InterstitialId=null", LogType::Ads);
        return;
    }
    if (!AdsAnalytics::IsInternetConnection()) {
        _intersState = AdsState::Failed;
        Detail("AdsInstanceAdmob: RequestInterstitial failed no Internet", true);
        HandleInterstitialLoadFailed(std::nullopt);
        return;
    }
    Detail("AdsInstanceAdmob: RequestInterstitial" + GetLast(id, 6));
    _intersState = AdsState::Requesting;
    if (_interstitial) _interstitial->Destroy();
    _interstitial.reset();
    const uint64_t seq = ++requestSeq_[static_cast<int>(Slot::Interstitial)];
    std::weak_ptr<bool> alive = alive_;
    Sdk().LoadInterstitial(id, admob::AdRequest{},
                           [this, alive, seq](std::shared_ptr<admob::IInterstitialAd> ad,
                                              std::optional<admob::AdError> error) {
                               if (!alive.lock()) return;
                               OnMain(alive, [this, seq, ad, error] {
                                   if (seq != requestSeq_[static_cast<int>(Slot::Interstitial)]) {
                                       if (ad) ad->Destroy();
                                       return;
                                   }
                                   if (!ad || error) HandleInterstitialLoadFailed(error);
                                   else HandleInterstitialLoaded(ad);
                               });
                           });
    LogAdmob("admob_ad_request", 3, {}, AdTypeLog::interstitial);
}

void AdsInstanceAdmob::RequestOpenAds() {
    const std::string id = OpenId();
    if (id.empty()) {
        _openAdsState = AdsState::Failed;
        UIDebugLog::Log("RequestOpenAds Fail OpenId null", LogType::Ads);
        return;
    }
    if (!AdsAnalytics::IsInternetConnection()) {
        _openAdsState = AdsState::Failed;
        Detail("AdsInstanceAdmob: RequestOpenAds failed no Internet", true);
        HandleOpenLoadFailed(std::nullopt);
        return;
    }
    Detail("AdsInstanceAdmob: RequestOpenAds");
    _openAdsState = AdsState::Requesting;
    if (_appOpenAds) _appOpenAds->Destroy();
    _appOpenAds.reset();
    const uint64_t seq = ++requestSeq_[static_cast<int>(Slot::AppOpen)];
    std::weak_ptr<bool> alive = alive_;
    Sdk().LoadAppOpen(id, admob::ScreenOrientation::Portrait, admob::AdRequest{},
                      [this, alive, seq](std::shared_ptr<admob::IAppOpenAd> ad, std::optional<admob::AdError> error) {
                          if (!alive.lock()) return;
                          OnMain(alive, [this, seq, ad, error] {
                              if (seq != requestSeq_[static_cast<int>(Slot::AppOpen)]) {
                                  if (ad) ad->Destroy();
                                  return;
                              }
                              if (!ad || error) HandleOpenLoadFailed(error);
                              else HandleOpenLoaded(ad);
                          });
                      });
    LogAdmob("admob_ad_request", 3, {}, AdTypeLog::app_open);
}

void AdsInstanceAdmob::RequestRewardedAd() {
    const std::string id = VideoId();
    if (id.empty()) {
        _videoState = AdsState::Failed;
        UIDebugLog::Log("RequestRewardedAd Fail VideoId null", LogType::Ads);
        return;
    }
    if (!AdsAnalytics::IsInternetConnection()) {
        _videoState = AdsState::Failed;
        HandleRewardedLoadFailed(std::nullopt);
        Detail("AdsInstanceAdmob: RequestRewardedAd failed no Internet", true);
        return;
    }
    Detail("AdsInstanceAdmob: CreateAndLoadRewardedAd");
    _videoState = AdsState::Requesting;
    if (_rewardedAd) _rewardedAd->Destroy();
    _rewardedAd.reset();
    const uint64_t seq = ++requestSeq_[static_cast<int>(Slot::Rewarded)];
    std::weak_ptr<bool> alive = alive_;
    Sdk().LoadRewarded(id, admob::AdRequest{},
                       [this, alive, seq](std::shared_ptr<admob::IRewardedAd> ad, std::optional<admob::AdError> error) {
                           if (!alive.lock()) return;
                           OnMain(alive, [this, seq, ad, error] {
                               if (seq != requestSeq_[static_cast<int>(Slot::Rewarded)]) {
                                   if (ad) ad->Destroy();
                                   return;
                               }
                               if (!ad || error) HandleRewardedLoadFailed(error);
                               else HandleRewardedLoaded(ad);
                           });
                       });
    LogAdmob("admob_ad_request", 3, {}, AdTypeLog::rewarded_video);
}
