/*
 * Answers ad loads from per-format queues that a test fills, without threads or delays. The load
 * methods all go through Next, which records the request and picks the outcome, and then report a
 * fill or an error before they return. Filled ads are kept in the `last...` members, where the
 * test can reach them to fire events. Initialize only stores its callback, which
 * CompleteInitialize runs later.
 */
#include "platform/admob/fake_mobile_ads.h"

namespace admob {

// State is updated before the callback, so a handler that asks for the response info or visibility
// already sees the new ad. A failed load leaves both as they were, so an earlier fill stays in
// place.
void FakeMobileAds::FakeBannerView::LoadAd(const AdRequest&) {
    ++loads;
    auto outcome = owner->Next(format, adUnitId);
    if (!outcome) return;
    if (outcome->fill) {
        info = owner->NewInfo();
        visible = true;
        if (OnBannerAdLoaded) OnBannerAdLoaded();
    } else if (OnBannerAdLoadFailed) {
        OnBannerAdLoadFailed(AdError{outcome->errorCode, "fake", "No fill.", ""});
    }
}

void FakeMobileAds::QueueOutcome(SimFormat format, SimOutcome outcome) {
    outcomes_[static_cast<int>(format)].push_back(outcome);
}

void FakeMobileAds::QueueFailures(SimFormat format, int count, int errorCode) {
    // A count of zero or less queues nothing. Two failures queued with the default code give two
    // loads that fail with error 3, and the third load fills.
    for (int i = 0; i < count; ++i) QueueOutcome(format, {false, errorCode});
}

void FakeMobileAds::HoldLoads(SimFormat format, bool hold) { hold_[static_cast<int>(format)] = hold; }

void FakeMobileAds::CompleteInitialize() {
    // The callback is taken out first, so it may call Initialize again without being overwritten
    // afterwards. The explicit null is needed because a moved-from std::function has no guaranteed
    // state, and initializeRequested reads it.
    auto cb = std::move(onInitialized_);
    onInitialized_ = nullptr;
    InitializationStatus status;
    status[adapterClassName] = {AdapterState::Ready, "Ready", 10};
    if (cb) cb(status);
}

void FakeMobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    requestConfiguration_ = configuration;
}

void FakeMobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    onInitialized_ = std::move(onComplete);
}

// The load is counted and its unit id recorded before the hold check, so held loads show up in the
// counters too. A held load takes nothing from the queue, and it is not answered later when the
// hold ends.
std::optional<SimOutcome> FakeMobileAds::Next(SimFormat format, const std::string& adUnitId) {
    const int i = static_cast<int>(format);
    ++loadCount_[i];
    adUnitIds_[i].push_back(adUnitId);
    if (hold_[i]) return std::nullopt;
    if (outcomes_[i].empty()) return SimOutcome{true, 0};
    SimOutcome o = outcomes_[i].front();
    outcomes_[i].pop_front();
    return o;
}

// One counter serves all formats, so ids run "fake-1", "fake-2" in order of fills, whatever was
// loaded.
ResponseInfo FakeMobileAds::NewInfo() { return {"fake-" + std::to_string(nextResponse_++), adapterClassName}; }

std::shared_ptr<IBannerView> FakeMobileAds::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition) {
    auto view = std::make_shared<FakeBannerView>();
    // The view keeps a bare pointer, so this object must outlive any view that still loads.
    view->owner = this;
    view->adUnitId = adUnitId;
    view->size = size;
    // The size alone decides the format: 300 by 250 counts as a native banner, anything else as a
    // plain banner.
    const bool native = size.width == AdSize::MediumRectangle().width && size.height == AdSize::MediumRectangle().height;
    view->format = native ? SimFormat::NativeBanner : SimFormat::Banner;
    (native ? lastNativeBanner : lastBanner) = view;
    return view;
}

void FakeMobileAds::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                     LoadCallback<IInterstitialAd> onLoaded) {
    auto o = Next(SimFormat::Interstitial, adUnitId);
    // The outcome has been consumed by now, even when no callback was given.
    if (!o || !onLoaded) return;
    if (!o->fill) return onLoaded(nullptr, AdError{o->errorCode, "fake", "No fill.", "fake-response"});
    // Stored before the callback runs, so the test can reach the ad from inside it. A failed load
    // keeps the previous ad here.
    lastInterstitial = std::make_shared<FakeInterstitialAd>();
    lastInterstitial->info = NewInfo();
    onLoaded(lastInterstitial, std::nullopt);
}

void FakeMobileAds::LoadRewarded(const std::string& adUnitId, const AdRequest&, LoadCallback<IRewardedAd> onLoaded) {
    auto o = Next(SimFormat::Rewarded, adUnitId);
    if (!o || !onLoaded) return;
    if (!o->fill) return onLoaded(nullptr, AdError{o->errorCode, "fake", "No fill.", "fake-response"});
    lastRewarded = std::make_shared<FakeRewardedAd>();
    lastRewarded->info = NewInfo();
    onLoaded(lastRewarded, std::nullopt);
}

void FakeMobileAds::LoadAppOpen(const std::string& adUnitId, ScreenOrientation, const AdRequest&,
                                LoadCallback<IAppOpenAd> onLoaded) {
    auto o = Next(SimFormat::AppOpen, adUnitId);
    if (!o || !onLoaded) return;
    if (!o->fill) return onLoaded(nullptr, AdError{o->errorCode, "fake", "No fill.", "fake-response"});
    lastAppOpen = std::make_shared<FakeAppOpenAd>();
    lastAppOpen->info = NewInfo();
    onLoaded(lastAppOpen, std::nullopt);
}

void FakeMobileAds::OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) {
    ++inspectorOpened;
    if (onClosed) onClosed(inspectorError);
}

}  // namespace admob
