#pragma once
#include <memory>
#include <string>

#include "platform/admob/mobile_ads.h"
#include "platform/admob/sim_ad_config.h"

namespace admob {

class SimAdOverlay;

// A local ad network that really works behind the mobile-ads interface: it
// initialises after a delay, fills or fails each load after that format's
// delay (a scripted sequence of outcomes first, then the fill rate), pays a
// configured value per impression, and shows its ads as overlays in the game
// (a labelled test ad covering the screen, banner strips at the bottom).
// An open full-screen ad takes the app out of focus and pauses it, as the ad
// screen of a phone does, and gives both back when it closes. Timings follow
// real time. Callbacks arrive on the network's own worker thread.
class SimAdNetwork : public IMobileAds {
public:
    explicit SimAdNetwork(SimAdConfig config = {});
    ~SimAdNetwork() override;

    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    AdSize AnchoredAdaptiveBannerAdSize(int widthDp) override;
    int FullWidthDp() const override;
    std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                  AdPosition position) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<IInterstitialAd> onLoaded) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback<IRewardedAd> onLoaded) override;
    void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<IAppOpenAd> onLoaded) override;
    void OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) override;

    // What is on screen now: the title of the full-screen ad ("" for none).
    std::string OnScreen() const;
    // As a tap on the close button of the full-screen ad; false when none.
    bool CloseFullScreen();
    int VisibleBanners() const;
    const RequestConfiguration& requestConfiguration() const;
    int loadsRequested(SimFormat format) const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace admob
