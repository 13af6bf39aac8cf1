#pragma once
#include <string>

#include "sdk/ads/ads_instance.h"

// Stands for the AppLovin MAX network without driving any SDK: every
// operation is empty or a constant, so a scene may carry it and the remote
// configuration may name it without any network work. It never reports
// itself initialised to the manager.
class AdsInstanceMaxLovin : public AdsInstance {
public:
    // Ad unit ids per format and mobile platform, set in the scene.
    std::string bannerId, bannerId_ios, interstitialId, interstitialId_ios, videoId, videoId_ios, openId, openId_ios,
        nativeBannerId, nativeBannerId_ios;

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
    std::string TypeName() const override { return "AdsInstanceMaxLovin"; }
};
