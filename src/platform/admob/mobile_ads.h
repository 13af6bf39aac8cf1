#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace admob {

// The mobile-ads SDK as the ads adapter uses it. Every callback may arrive on
// a thread of the SDK; whoever receives one hands its work to the main thread
// before touching game or SDK state.

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    // The response information of the failed request, as text.
    std::string responseInfo;
};

// Which network filled the ad, and the request's id.
struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
};

enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
// "Unknown", "Estimated", "PublisherProvided", "Precise".
const char* PrecisionTypeName(PrecisionType precision);

// One paid impression: the value in micro-units of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    PrecisionType precision = PrecisionType::Unknown;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdapterState { NotReady = 0, Ready = 1 };
const char* AdapterStateName(AdapterState state);

struct AdapterStatus {
    AdapterState initializationState = AdapterState::NotReady;
    std::string description;
    int latencyMillis = 0;
};

// Per mediation adapter, by class name.
using InitializationStatus = std::map<std::string, AdapterStatus>;

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

// A default request without extras.
struct AdRequest {};

// Banner size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
};

enum class AdPosition { Top, Bottom };
enum class ScreenOrientation { Portrait, Landscape };

// The events of an ad that takes the whole screen.
struct FullScreenContentEvents {
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdClicked;
    std::function<void(const AdValue&)> OnAdPaid;
};

// Interstitial, rewarded and app-open ads share their shape.
class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;
    // Set before showing; read by the SDK from its own thread afterwards.
    FullScreenContentEvents events;
};

class IInterstitialAd : public IFullScreenAd {
public:
    virtual void Show() = 0;
};

class IRewardedAd : public IFullScreenAd {
public:
    // `onReward` runs (on an SDK thread) when the user has earned the reward.
    virtual void Show(std::function<void(const Reward&)> onReward) = 0;
};

class IAppOpenAd : public IFullScreenAd {
public:
    virtual void Show() = 0;
};

// A banner view placed on the screen; it shows itself when it loads.
class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual float GetHeightInPixels() const = 0;
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

    // Set right after creation, before LoadAd.
    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void()> OnAdClicked;
    std::function<void(const AdValue&)> OnAdPaid;
};

// Exactly one of ad / error is set.
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class IMobileAds {
public:
    virtual ~IMobileAds() = default;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;

    // The anchored adaptive banner size for the current orientation.
    virtual AdSize AnchoredAdaptiveBannerAdSize(int widthDp) = 0;
    // Screen width in density-independent pixels.
    virtual int FullWidthDp() const = 0;

    virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                          AdPosition position) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<IInterstitialAd> onLoaded) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                              LoadCallback<IRewardedAd> onLoaded) = 0;
    virtual void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                             LoadCallback<IAppOpenAd> onLoaded) = 0;

    // Opens the SDK's inspection tool; the callback gets an error or nothing.
    virtual void OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) = 0;
};

// The SDK in use. Until the app sets one (the simulated network), a quiet
// stand-in that never initialises.
class MobileAds {
public:
    static IMobileAds& Instance();
    static std::shared_ptr<IMobileAds> Shared();
    // nullptr restores the quiet stand-in.
    static void SetInstance(std::shared_ptr<IMobileAds> sdk);
};

}  // namespace admob
