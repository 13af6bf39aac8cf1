#pragma once
#include "sdk/ads/ads_instance.h"

namespace ads {

// An adapter for a network this game does not drive: every operation is
// empty or a constant, so a scene may carry it and the remote configuration
// may name it without any network work. Subclasses give the network's name
// and whether the remote choice makes it active.
class AdsInstancePlaceholder : public AdsInstance {
public:
    void ShowVideoAds() override {}
    void LoadVideoAds() override {}
    bool IsVideoAdsReady() override { return false; }
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial(bool isOnFocus) override {}
    void CheckShowBanner() override {}
    bool BannerIsShowing() override { return false; }
    bool IntersIsShowing() override { return false; }
    bool VideoIsShowing() override { return false; }
    void DestroyBanner() override {}
    bool IsInitialized() override { return true; }
    void HideBanner() override {}
    void ShowBanner() override {}
    void HideNativeBanner() override {}
    void ShowNativeBanner() override {}
    bool IsNativeReady() override { return false; }
    bool IsRemoteActive() override { return false; }
    void RequestNewAds() override {}
    void ShowDebugger() override {}
};

}  // namespace ads
