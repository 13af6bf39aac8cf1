#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/admob/mobile_ads.h"
#include "platform/admob/sim_ad_config.h"

namespace admob {

// A scriptable mobile-ads SDK for unit tests. Loads are answered at once, on
// the calling thread, with the next outcome the test queued for the format
// (a fill when none is queued); initialisation completes when the test says
// so. The last ad and banner view of each format stay reachable so a test
// can fire their events.
class FakeMobileAds : public IMobileAds {
public:
    // A full-screen ad whose events the test fires.
    template <class Interface>
    class FakeAd : public Interface {
    public:
        ResponseInfo info;
        bool canShow = true;
        bool destroyed = false;
        int shows = 0;
        std::function<void(const Reward&)> onReward;
        bool CanShowAd() const override { return canShow && !destroyed; }
        void Destroy() override { destroyed = true; }
        std::optional<ResponseInfo> GetResponseInfo() const override { return info; }

        void FireOpened() { Call(this->events.OnAdFullScreenContentOpened); }
        void FireClosed() { Call(this->events.OnAdFullScreenContentClosed); }
        void FireClicked() { Call(this->events.OnAdClicked); }
        void FireFailedToShow(AdError error) {
            if (this->events.OnAdFullScreenContentFailed) this->events.OnAdFullScreenContentFailed(error);
        }
        void FirePaid(AdValue value) {
            if (this->events.OnAdPaid) this->events.OnAdPaid(value);
        }
        void FireReward() {
            if (onReward) onReward(Reward{"coins", 1});
        }

    private:
        static void Call(const std::function<void()>& fn) {
            if (fn) fn();
        }
    };
    class FakeInterstitialAd : public FakeAd<IInterstitialAd> {
    public:
        void Show() override { ++shows; }
    };
    class FakeRewardedAd : public FakeAd<IRewardedAd> {
    public:
        void Show(std::function<void(const Reward&)> reward) override {
            onReward = std::move(reward);
            ++shows;
        }
    };
    class FakeAppOpenAd : public FakeAd<IAppOpenAd> {
    public:
        void Show() override { ++shows; }
    };
    class FakeBannerView : public IBannerView {
    public:
        FakeMobileAds* owner = nullptr;
        SimFormat format = SimFormat::Banner;
        std::string adUnitId;
        AdSize size;
        bool visible = false;
        bool destroyed = false;
        int loads = 0;
        std::optional<ResponseInfo> info;
        void LoadAd(const AdRequest& request) override;
        void Show() override { visible = true; }
        void Hide() override { visible = false; }
        void Destroy() override { destroyed = true; }
        float GetHeightInPixels() const override { return static_cast<float>(size.height) * 3; }
        std::optional<ResponseInfo> GetResponseInfo() const override { return info; }
    };

    // Outcomes of the next loads of a format, consumed in order.
    void QueueOutcome(SimFormat format, SimOutcome outcome);
    void QueueFailures(SimFormat format, int count, int errorCode = 3);
    // Loads of this format get no answer at all until released.
    void HoldLoads(SimFormat format, bool hold);

    // Completes a pending Initialize with one adapter status.
    void CompleteInitialize();
    bool initializeRequested() const { return static_cast<bool>(onInitialized_); }

    int loadCount(SimFormat format) const { return loadCount_[static_cast<int>(format)]; }
    const std::vector<std::string>& adUnitIds(SimFormat format) const { return adUnitIds_[static_cast<int>(format)]; }
    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }
    std::shared_ptr<FakeInterstitialAd> lastInterstitial;
    std::shared_ptr<FakeRewardedAd> lastRewarded;
    std::shared_ptr<FakeAppOpenAd> lastAppOpen;
    std::shared_ptr<FakeBannerView> lastBanner;
    std::shared_ptr<FakeBannerView> lastNativeBanner;
    std::string adapterClassName = "com.google.ads.mediation.admob.AdMobAdapter";
    int inspectorOpened = 0;
    std::optional<AdError> inspectorError;

    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    AdSize AnchoredAdaptiveBannerAdSize(int widthDp) override { return {widthDp, 56}; }
    int FullWidthDp() const override { return 360; }
    std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                  AdPosition position) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<IInterstitialAd> onLoaded) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback<IRewardedAd> onLoaded) override;
    void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<IAppOpenAd> onLoaded) override;
    void OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) override;

    // The answer for the next load of a format (counts the load); nothing
    // while the format's loads are held.
    std::optional<SimOutcome> Next(SimFormat format, const std::string& adUnitId);
    ResponseInfo NewInfo();

private:
    std::deque<SimOutcome> outcomes_[kSimFormatCount];
    bool hold_[kSimFormatCount] = {};
    int loadCount_[kSimFormatCount] = {};
    std::vector<std::string> adUnitIds_[kSimFormatCount];
    RequestConfiguration requestConfiguration_;
    std::function<void(const InitializationStatus&)> onInitialized_;
    int nextResponse_ = 1;
};

}  // namespace admob
