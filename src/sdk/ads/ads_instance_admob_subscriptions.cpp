// Subscriptions of the AdMob adapter to its ads' events. The SDK may call
// from its own thread: there the adapter only reads the ad's response
// information and queues the rest to the main thread, where slots, counters,
// ads and flags change and analytics is posted.
#include "platform/engine/log.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/ads/ads_manager.h"

namespace {
std::string Seconds(float s) { return std::to_string(static_cast<int>(s)); }
}  // namespace

void AdsInstanceAdmob::SubscribeBanner(const std::shared_ptr<admob::IBannerView>& view, bool native) {
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<admob::IBannerView> weak = view;
    const admob::IBannerView* raw = view.get();
    // Events of a view that has since been replaced are dropped.
    auto current = [this, raw, native] { return (native ? _nativeBannerView : _bannerView).get() == raw; };
    auto info = [weak]() -> Info {
        auto v = weak.lock();
        return v ? v->GetResponseInfo() : std::nullopt;
    };
    const Slot slot = native ? Slot::Native : Slot::Banner;
    const AdTypeLog type = native ? AdTypeLog::native_banner : AdTypeLog::banner;

    view->OnBannerAdLoaded = [=, this] {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] {
            if (!current()) return;
            if (native) HandleNativeLoaded(i);
            else HandleBannerLoaded(i);
        });
    };
    view->OnBannerAdLoadFailed = [=, this](const admob::AdError& error) {
        if (!alive.lock()) return;
        OnMain(alive, [=, this] {
            if (!current()) return;
            if (native) HandleNativeLoadFailed(error);
            else HandleBannerLoadFailed(error);
        });
    };
    view->OnAdFullScreenContentOpened = [=, this] {
        if (!alive.lock()) return;
        OnMain(alive, [=, this] {
            if (native) {
                Detail("HandleNativeBannerAdOpened event received");
                return;
            }
            AdsManager::BannerOpened = true;
            _onScreen = "banner_landing";
            After(0.1f, [this] {
                if (OnBannerShow) OnBannerShow->Invoke(false);
            });
            Detail("HandleBannerAdOpened event received");
        });
    };
    view->OnAdFullScreenContentClosed = [=, this] {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] {
            LogAdmob("admob_ad_close", 12, {ResponseId(i), Source(i)}, type);
            if (_onScreen == "banner_landing") _onScreen.clear();
            if (native) {
                _nativeBannerState = AdsState::NotStart;
                if (OnBannerShow) OnBannerShow->Invoke(false);
                DestroyNativeView();
                Schedule(Slot::Native, 0.5f);
                Detail("HandleNativeBannerAdClosed event received");
                return;
            }
            DestroyBanner();
            Schedule(Slot::Banner, 0.5f);
            After(0.1f, [this] {
                if (OnBannerShow) OnBannerShow->Invoke(false);
            });
            Detail("HandleBannerAdClosed event received");
            After(5, [] { AdsManager::BannerOpened = false; });
        });
    };
    view->OnAdClicked = [=, this] {
        if (!alive.lock()) return;
        OnMain(alive, [=, this] { HandleClicked(slot); });
    };
    view->OnAdPaid = [=, this](const admob::AdValue& value) {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] { HandlePaid(slot, value, i); });
    };
}

void AdsInstanceAdmob::SubscribeInterstitial(const std::shared_ptr<admob::IInterstitialAd>& ad) {
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<admob::IInterstitialAd> weak = ad;
    auto info = [weak]() -> Info {
        auto a = weak.lock();
        return a ? a->GetResponseInfo() : std::nullopt;
    };
    auto dropIfCurrent = [this, weak] {
        if (_interstitial && _interstitial == weak.lock()) {
            _interstitial->Destroy();
            _interstitial.reset();
        }
    };
    auto& e = ad->events;
    e.OnAdFullScreenContentOpened = [=, this] {
        if (!alive.lock()) return;
        OnMain(alive, [this] {
            _intersState = AdsState::Showing;
            AdsManager::OpenAdsOrInterstitialOpened = true;
            _onScreen = "interstitial";
            Detail("HandleOnInterstitialAdOpening event received");
        });
    };
    e.OnAdFullScreenContentClosed = [=, this] {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] {
            PostLastScreen();
            LogAdmob("admob_ad_close", 12, {Source(i)}, AdTypeLog::interstitial);
            _intersState = AdsState::Closed;
            _onScreen.clear();
            Detail("HandleOnInterstitialAdClosed event received");
            dropIfCurrent();
            Schedule(Slot::Interstitial, 0.5f);
            After(3, [] { AdsManager::OpenAdsOrInterstitialOpened = false; });
        });
    };
    e.OnAdFullScreenContentFailed = [=, this](const admob::AdError& error) {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] {
            LogAdmob("admob_ad_open_fail", 11, {Source(i), ResponseId(i), LogParameter("error_code", error.code)},
                     AdTypeLog::interstitial);
            const std::string message = logFail ? error.message : std::string();
            dropIfCurrent();
            _intersState = AdsState::Closed;
            PostLastScreen();
            Schedule(Slot::Interstitial, 0.5f);
            Detail("HandleOnInterstitialAdFailedToShow event received with message: " + message);
        });
    };
    e.OnAdClicked = [=, this] {
        if (!alive.lock()) return;
        OnMain(alive, [this] { HandleClicked(Slot::Interstitial); });
    };
    e.OnAdPaid = [=, this](const admob::AdValue& value) {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] { HandlePaid(Slot::Interstitial, value, i); });
    };
}

void AdsInstanceAdmob::SubscribeOpen(const std::shared_ptr<admob::IAppOpenAd>& ad) {
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<admob::IAppOpenAd> weak = ad;
    auto info = [weak]() -> Info {
        auto a = weak.lock();
        return a ? a->GetResponseInfo() : std::nullopt;
    };
    auto dropIfCurrent = [this, weak] {
        if (_appOpenAds && _appOpenAds == weak.lock()) {
            _appOpenAds->Destroy();
            _appOpenAds.reset();
        }
    };
    auto& e = ad->events;
    e.OnAdFullScreenContentOpened = [=, this] {
        if (!alive.lock()) return;
        OnMain(alive, [this] {
            // The app-open slot never enters Showing.
            AdsManager::OpenAdsOrInterstitialOpened = true;
            _onScreen = "app_open";
            Detail("HandleOnOpenAdsOpened event received");
        });
    };
    e.OnAdFullScreenContentClosed = [=, this] {
        if (!alive.lock()) return;
        OnMain(alive, [=, this] {
            engine::Log::Info("Closed app open ad");
            _openAdsState = AdsState::Closed;
            _onScreen.clear();
            Detail("HandleOnOpenAdsClosed event received");
            dropIfCurrent();
            Schedule(Slot::AppOpen, 0.5f);
            After(3, [] {
                engine::Log::Info("tavin waitToOpenFalse");
                AdsManager::OpenAdsOrInterstitialOpened = false;
            });
        });
    };
    e.OnAdFullScreenContentFailed = [=, this](const admob::AdError& error) {
        if (!alive.lock()) return;
        OnMain(alive, [=, this] {
            dropIfCurrent();
            _openAdsState = AdsState::Closed;
            Schedule(Slot::AppOpen, 0.5f);
            Detail("HandleOnOpenAdFailedToLoad event received with message: " + error.message);
        });
    };
    e.OnAdClicked = [=, this] {
        if (!alive.lock()) return;
        OnMain(alive, [this] { HandleClicked(Slot::AppOpen); });
    };
    e.OnAdPaid = [=, this](const admob::AdValue& value) {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] { HandlePaid(Slot::AppOpen, value, i); });
    };
}

void AdsInstanceAdmob::SubscribeRewarded(const std::shared_ptr<admob::IRewardedAd>& ad) {
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<admob::IRewardedAd> weak = ad;
    auto info = [weak]() -> Info {
        auto a = weak.lock();
        return a ? a->GetResponseInfo() : std::nullopt;
    };
    auto& e = ad->events;
    e.OnAdFullScreenContentOpened = [=, this] {
        if (!alive.lock()) return;
        OnMain(alive, [this] {
            Detail("HandleRewardedAdsOpened", true);
            _videoState = AdsState::Showing;
            _onScreen = "rewarded";
            if (VideoLoaded) VideoLoaded->Invoke(false);
        });
    };
    e.OnAdFullScreenContentClosed = [=, this] {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] {
            PostLastScreen();
            Detail("HandleRewardedAdClosed", true);
            if (AdsAnalytics::KernelIsReady())
                LogAdmob("admob_ad_close", 12, {Source(i)}, AdTypeLog::rewarded_video);
            _videoState = AdsState::Closed;
            _onScreen.clear();
            Schedule(Slot::Rewarded, 0.5f);
            After(3, [] { AdsManager::VideoOpened = false; });
        });
    };
    e.OnAdFullScreenContentFailed = [=, this](const admob::AdError& error) {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] {
            LogAdmob("admob_ad_open_fail", 11, {Source(i), ResponseId(i), LogParameter("error_code", error.code)},
                     AdTypeLog::rewarded_video);
            ++_retryRewardAttempt;
            const float delay = RetryDelay(_retryRewardAttempt, 7);
            if (_rewardedAd && _rewardedAd == weak.lock()) {
                _rewardedAd->Destroy();
                _rewardedAd.reset();
            }
            Schedule(Slot::Rewarded, delay);
            Detail("HandleOnRewardAdFailedToShow retryDelay-" + Seconds(delay));
            // The video never appeared, so nothing will close it: the guard
            // the manager raised for it must not stay up for the whole run.
            AdsManager::VideoOpened = false;
        });
    };
    e.OnAdClicked = [=, this] {
        if (!alive.lock()) return;
        OnMain(alive, [this] { HandleClicked(Slot::Rewarded); });
    };
    e.OnAdPaid = [=, this](const admob::AdValue& value) {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] { HandlePaid(Slot::Rewarded, value, i); });
    };
}

