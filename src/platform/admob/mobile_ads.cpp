/*
 * Holds the process-wide SDK pointer and the quiet SDK that fills it until another is set. Shared
 * and SetInstance reach the pointer under one mutex, and Instance goes through Shared. The two
 * name functions turn enum values into fixed text.
 */
#include "platform/admob/mobile_ads.h"

#include "platform/engine/mutex.h"

namespace admob {

const char* PrecisionTypeName(PrecisionType precision) {
    switch (precision) {
        case PrecisionType::Unknown: return "Unknown";
        case PrecisionType::Estimated: return "Estimated";
        case PrecisionType::PublisherProvided: return "PublisherProvided";
        case PrecisionType::Precise: return "Precise";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* AdapterStateName(AdapterState state) {
    return state == AdapterState::Ready ? "Ready" : "NotReady";
}

namespace {

// Stands in until the app picks a network: it never initialises and never
// fills, so nothing is shown and nothing fails loudly.
class QuietMobileAds : public IMobileAds {
public:
    void SetRequestConfiguration(const RequestConfiguration&) override {}
    void Initialize(std::function<void(const InitializationStatus&)>) override {}
    AdSize AnchoredAdaptiveBannerAdSize(int widthDp) override { return {widthDp, 50}; }
    int FullWidthDp() const override { return 360; }
    std::shared_ptr<IBannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override { return nullptr; }
    void LoadInterstitial(const std::string&, const AdRequest&, LoadCallback<IInterstitialAd>) override {}
    void LoadRewarded(const std::string&, const AdRequest&, LoadCallback<IRewardedAd>) override {}
    void LoadAppOpen(const std::string&, ScreenOrientation, const AdRequest&, LoadCallback<IAppOpenAd>) override {}
    // Unlike the load and initialise calls, which drop their callbacks, this one answers at once
    // with an error, so a caller waiting for the inspector to close can go on.
    void OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) override {
        if (onClosed) onClosed(AdError{0, "local", "Ad inspector is not available", ""});
    }
};

// Function-local statics are built on first use, so the holder works even when called during
// another file's static initialisation.
engine::Mutex& HolderMutex() {
    static engine::Mutex m;
    return m;
}
std::shared_ptr<IMobileAds>& Holder() {
    static std::shared_ptr<IMobileAds> sdk = std::make_shared<QuietMobileAds>();
    return sdk;
}

}  // namespace

// The shared pointer is gone once this returns, so the reference lasts only while the holder or
// someone else owns the SDK. Code that must keep it across a SetInstance should hold the result of
// Shared instead.
IMobileAds& MobileAds::Instance() { return *Shared(); }

std::shared_ptr<IMobileAds> MobileAds::Shared() {
    engine::MutexLock lock(HolderMutex());
    return Holder();
}

void MobileAds::SetInstance(std::shared_ptr<IMobileAds> sdk) {
    std::shared_ptr<IMobileAds> old;
    {
        engine::MutexLock lock(HolderMutex());
        old = std::move(Holder());
        Holder() = sdk ? std::move(sdk) : std::make_shared<QuietMobileAds>();
    }
    // The old SDK is released outside the lock: its worker may be joining.
}

}  // namespace admob
