#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "sdk/kernel/base_action.h"
#include "sdk/kernel/boolean_action.h"
#include "sdk/kernel/int_action.h"

namespace ads {

// One ad-network adapter: a component on the ads manager's object that owns
// up to five ad slots (standard banner, native banner, interstitial,
// app-open ad, rewarded video). The manager wires it to its shared events
// and then talks to it only through these operations.
class AdsInstance : public engine::Component {
public:
    // State of one ad slot; the numbers are fixed.
    enum class AdsState { NotStart = 0, Requesting = 1, Failed = 2, Loaded = 3, Showing = 4, Closed = 5, Hidden = 6 };
    // "NotStart", "Requesting", ...; "" for a value outside the seven.
    static const char* StateName(AdsState state);

    AdsInstance();
    ~AdsInstance() override = default;

    // Use the network's published test ad units instead of the configured ones.
    bool testAds = false;
    // The four events start as the adapter's own and become the manager's
    // shared ones at SetupAction, so every adapter raises the same events.
    std::shared_ptr<kernel::IntAction> InitializedEvent;
    std::shared_ptr<kernel::BaseAction<>> VideoRewarded;
    std::shared_ptr<kernel::BooleanAction> OnBannerShow;
    std::shared_ptr<kernel::BooleanAction> VideoLoaded;
    // Whether banners may be requested (the negation of NoAds at wiring).
    bool showBanner = true;
    // The adapter the manager falls back to when the remote choice is empty
    // or names no adapter.
    bool isDefault = true;

    // Whether native banners are wanted: the remote bool load_native_ads.
    virtual bool LoadNative() const;
    virtual void SetupAction(int index, std::shared_ptr<kernel::IntAction> onInitialized,
                             std::shared_ptr<kernel::BooleanAction> onVideoAdsLoaded,
                             std::shared_ptr<kernel::BaseAction<>> onVideoAdsRewarded,
                             std::shared_ptr<kernel::BooleanAction> bannerShowed, bool bannerShow);
    // A hook nothing calls.
    virtual void OnTrackingYes(bool value) {}
    virtual void FillTestAdsId() {}
    virtual void EnableTestAds() { testAds = true; }
    // Logs the ad unit ids in use, shortened.
    virtual void ShowId() {}

    virtual void ShowVideoAds() = 0;
    virtual void LoadVideoAds() = 0;
    virtual bool IsVideoAdsReady() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial(bool isOnFocus) = 0;
    virtual void CheckShowBanner() = 0;
    virtual bool BannerIsShowing() = 0;
    virtual bool IntersIsShowing() = 0;
    virtual bool VideoIsShowing() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsInitialized() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideNativeBanner() = 0;
    virtual void ShowNativeBanner() = 0;
    virtual bool IsNativeReady() = 0;
    virtual bool IsRemoteActive() = 0;
    virtual void HideNative() { HideNativeBanner(); }
    // Swaps the standard and the native banner on screen; false when nothing
    // changed.
    virtual bool SwitchNativeBanner(bool toNative);
    virtual void RequestNewAds() = 0;
    virtual void ShowDebugger() = 0;

    // Readiness for one request: an adapter may let its app-open ad serve the
    // on-focus interstitial. By default the plain interstitial readiness.
    virtual bool IsInterstitialReadyFor(bool isOnFocus) { return IsInterstitialReady(); }

    // The adapter's type name ("AdsInstanceAdmob") and its text form
    // ("<object name> (AdsInstanceAdmob)") for log lines.
    virtual std::string TypeName() const = 0;
    std::string ToString() const;
    // Developer view: each slot's name and state name, and the ad on screen.
    virtual std::vector<std::pair<std::string, std::string>> DebugSlots() const { return {}; }
    virtual std::string DebugOnScreen() const { return {}; }

    // The last `tailLength` characters of `source`; "" when it is empty or
    // shorter than that. Ad unit ids appear in log lines only this way.
    static std::string GetLast(const std::string& source, int tailLength);

    int index() const { return _index; }
    bool native() const { return isNative; }

protected:
    int _index = 0;
    bool isNative = false;
};

}  // namespace ads
