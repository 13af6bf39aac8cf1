/*
 * Brings the mobile-ads SDK up, works out the ad unit ids and passes load and show requests to
 * five slot objects, whose states it reads back for the manager. SetupAction starts a wait for
 * analytics, SetupSdk then configures and initialises the SDK, and OnSdkInitialized schedules the
 * first request of each slot. Timed requests go through Schedule, whether they come from start-up,
 * a regained focus or a full reset. SDK callbacks set up here reach the main thread through
 * OnMain, carrying a weak copy of alive_ that expires with the adapter.
 */
#include "sdk/ads/ads_instance_admob.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/time.h"
#include "platform/engine/wiring_assert.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/ui_debug_log.h"
#include "sdk/remote_config/remote_config_helper.h"
#include "sdk/remote_config/shared_remote_config_controller.h"

namespace ads {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

AdsInstanceAdmob::AdsInstanceAdmob()
    : useOpenAdsAsInterstitial(remote_config::RemoteConfigKey::use_open_ads_as_interstitial, false),
      forceDisableTestAds(remote_config::RemoteConfigKey::force_disable_test_ads, false),
      ctr_time_logs("ctr_time_logs", {3, 5, 10, 15}) {}

// The token goes before the members do. Left to the implicit order, the slots, declared after
// alive_, would be torn down while queued work could still find the token valid.
AdsInstanceAdmob::~AdsInstanceAdmob() { alive_.reset(); }

// Counters below 3 are lifted to 3, so the first waits are 8 s: with upper 6, attempts 1 to 3 give
// 8, attempt 5 gives 32 and attempt 9 stays at 64. upper must be at least 3, because std::clamp is
// undefined when its low bound exceeds its high one.
float AdsInstanceAdmob::RetryDelay(int attempt, int upper) {
    return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 3, upper)));
}

// SetupAction normally fills sdk_ first; the lookup here covers a call that comes earlier, such as
// ShowDebugger before the wiring.
admob::IMobileAds& AdsInstanceAdmob::Sdk() {
    if (!sdk_) sdk_ = admob::MobileAds::Shared();
    return *sdk_;
}

void AdsInstanceAdmob::OnMain(const std::weak_ptr<bool>& alive, std::function<void()> work) {
    // Called from SDK threads: it touches nothing of the adapter, whose
    // token says on the main thread whether it still exists.
    engine::MainThreadQueue::Post([alive, work = std::move(work)] {
        // The check and the work share one main-thread task, so the adapter cannot vanish between
        // them as long as it is destroyed on that thread too.
        if (alive.lock()) work();
    });
}

// work is taken by value so that it lives in the coroutine frame during the wait, when the
// caller's own closure is already gone.
engine::Routine AdsInstanceAdmob::Delayed(float seconds, std::function<void()> work) {
    co_await engine::Wait(seconds);
    work();
}

void AdsInstanceAdmob::After(float seconds, std::function<void()> work) { StartRoutine(Delayed(seconds, std::move(work))); }

// Each call starts its own timer and cancels no earlier one, so a slot can have several pending.
// Whether a request makes sense is left to the slot's Request at the moment the timer fires.
void AdsInstanceAdmob::Schedule(Slot slot, float seconds) {
    After(seconds, [this, slot] {
        switch (slot) {
            case Slot::Banner:
                kernel::UIDebugLog::Log("IeRequestBanner", kernel::LogType::Ads);
                RequestBanner();
                break;
            case Slot::Native:
                kernel::UIDebugLog::Log("IeRequestNativeBanner", kernel::LogType::Ads);
                RequestNativeBanner();
                break;
            case Slot::Interstitial: RequestInterstitial(); break;
            case Slot::AppOpen: RequestOpenAds(); break;
            case Slot::Rewarded: RequestRewardedAd(); break;
        }
    });
}

void AdsInstanceAdmob::Detail(const std::string& text, bool service) const {
    if (logFail) kernel::UIDebugLog::Log(text, service ? kernel::LogType::Service : kernel::LogType::Ads);
}

void AdsInstanceAdmob::LogAdmob(const std::string& event, int step, std::vector<kernel::LogParameter> parameters,
                                kernel::AdTypeLog adType) {
    AdsAnalytics::LogEvent(event, AdsAnalytics::GetAdmobParameter(step, parameters, adType));
}

// ---- Initialisation ----

void AdsInstanceAdmob::SetupAction(int index, std::shared_ptr<kernel::IntAction> onInitialized,
                                   std::shared_ptr<kernel::BooleanAction> onVideoAdsLoaded,
                                   std::shared_ptr<kernel::BaseAction<>> onVideoAdsRewarded,
                                   std::shared_ptr<kernel::BooleanAction> bannerShowed, bool bannerShow) {
    // The base wiring runs on every call, ahead of the guard, so a repeated set-up still passes on
    // its index and events while the SDK start-up happens once.
    AdsInstance::SetupAction(index, std::move(onInitialized), std::move(onVideoAdsLoaded),
                             std::move(onVideoAdsRewarded), std::move(bannerShowed), bannerShow);
    if (initStarted_) return;
    initStarted_ = true;
    sdk_ = admob::MobileAds::Shared();
    StartRoutine(InitializationWait());
}

engine::Routine AdsInstanceAdmob::InitializationWait() {
    // Up to 3 s of game time for the analytics stack to come up.
    float remaining = 3;
    bool ready = AdsAnalytics::DependencyStatusAvailable();
    // An available stack skips the loop without losing a frame. Otherwise it is polled once per
    // frame until the budget is spent, about 180 frames at 60 per second.
    while (!ready && remaining > 0) {
        co_await engine::NextFrame();
        remaining -= engine::Time::deltaTime();
        ready = AdsAnalytics::DependencyStatusAvailable();
    }
    // A timeout does not stop the ads: the SDK is set up either way, and the flag only decides
    // whether the start event is logged.
    SetupSdk(ready);
}

void AdsInstanceAdmob::SetupSdk(bool dependencyReady) {
    admob::RequestConfiguration configuration;
    configuration.testDeviceIds.push_back("SIMULATOR");
    for (const auto& id : testDeviceIds) configuration.testDeviceIds.push_back(id);
    // The test devices are registered before Initialize so that they are in place before any ad
    // request goes out.
    Sdk().SetRequestConfiguration(configuration);

    std::weak_ptr<bool> alive = alive_;
    Sdk().Initialize([this, alive](const admob::InitializationStatus& adapterStatus) {
        // SDK thread: nothing of ours is touched before the main thread.
        if (!alive.lock()) return;
        // adapterStatus is captured as a copy, since the reference belongs to the callback and the
        // work runs after it has returned.
        OnMain(alive, [this, adapterStatus] { OnSdkInitialized(adapterStatus); });
    });
    // The start event is dropped when analytics is not up by now, while the completion event waits
    // for the kernel, so a log may hold flow_seq 2 without flow_seq 1.
    if (AdsAnalytics::KernelIsReady() && dependencyReady)
        AdsAnalytics::LogEvent("admob_sdk_init_start", {kernel::LogParameter("flow_seq", "1")});
}

void AdsInstanceAdmob::OnSdkInitialized(const admob::InitializationStatus& adapterStatus) {
    std::weak_ptr<bool> alive = alive_;
    // This callback may run much later, so it holds the weak token and not the adapter itself.
    AdsAnalytics::WhenKernelLoaded([alive] {
        if (alive.lock()) AdsAnalytics::LogEvent("admob_sdk_init_complete", {kernel::LogParameter("flow_seq", "2")});
    });
    ShowId();

    // Set before the event is raised, so a listener that asks IsInitialized from inside its
    // handler gets true.
    _initialized = true;
    if (InitializedEvent) InitializedEvent->Invoke(_index);
    kernel::UIDebugLog::Log("admob : _initialized", kernel::LogType::Ads);
    status = adapterStatus;
    for (const auto& [name, s] : adapterStatus)
        kernel::UIDebugLog::Log(
            "admob Adapter=" + name + " InitializationState=" + admob::AdapterStateName(s.initializationState),
            kernel::LogType::Ads);
    // The banner goes first, half a second ahead of the other four.
    Schedule(Slot::Banner, 0.5f);
    Schedule(Slot::Native, 1);
    Schedule(Slot::Interstitial, 1);
    Schedule(Slot::AppOpen, 1);
    Schedule(Slot::Rewarded, 1);
}

// ---- Ad unit ids ----

std::string AdsInstanceAdmob::AdUnitId(const char* testId,
                                       std::unique_ptr<remote_config::PlayerPrefRemoteString>& stored,
                                       remote_config::RemoteConfigKey key, const std::string& defaultId,
                                       remote_config::RemoteConfigKey collectionKey) {
    // Test ids win over everything unless the remote switch disables them, and this return leaves
    // the stored value uncreated.
    if (testAds && !forceDisableTestAds.Value()) return testId;
    // Created on first use with the default passed then; later calls reuse it, so a changed
    // default needs the pointer reset, as FillTestAdsId does.
    if (!stored) stored = std::make_unique<remote_config::PlayerPrefRemoteString>(key, defaultId);
    const std::string id = stored->DefaultValueWhenEmpty();
    // With a controller present the by-level lookup has the last word and is handed the id found
    // so far; without one that id is used as it is.
    if (const auto* rc = remote_config::SharedRemoteConfigController::Instance())
        return rc->GetValueByLevel(collectionKey, id);
    return id;
}

std::string AdsInstanceAdmob::BannerId() {
    return AdUnitId(TestBannerId, playerPrefBannerId, remote_config::RemoteConfigKey::admob_banner_ad_id, bannerId,
                    remote_config::RemoteConfigKey::by_level_condition_admob_banner_id);
}
std::string AdsInstanceAdmob::InterstitialId() {
    return AdUnitId(TestInterstitialId, playerPrefInterstitialId, remote_config::RemoteConfigKey::admob_inter_ad_id,
                    interstitialId, remote_config::RemoteConfigKey::by_level_condition_admob_interstitial_id);
}
std::string AdsInstanceAdmob::VideoId() {
    return AdUnitId(TestVideoId, playerPrefRewardedId, remote_config::RemoteConfigKey::admob_rewarded_ad_id, videoId,
                    remote_config::RemoteConfigKey::by_level_condition_admob_rewarded_id);
}
std::string AdsInstanceAdmob::OpenId() {
    return AdUnitId(TestOpenId, playerPrefOpenId, remote_config::RemoteConfigKey::admob_open_ad_id, openId,
                    remote_config::RemoteConfigKey::by_level_condition_admob_open_id);
}
std::string AdsInstanceAdmob::NativeBannerId() {
    return AdUnitId(TestNativeBannerId, playerPrefNativeBannerId,
                    remote_config::RemoteConfigKey::admob_native_banner_ad_id, nativeBannerId,
                    remote_config::RemoteConfigKey::by_level_condition_admob_native_id);
}

// Dropping the stored values makes the next lookup rebuild them with the test ids as defaults.
// Unlike the testAds flag, this does not bypass the remote and by-level lookups.
void AdsInstanceAdmob::FillTestAdsId() {
    playerPrefBannerId.reset();
    playerPrefInterstitialId.reset();
    playerPrefNativeBannerId.reset();
    playerPrefOpenId.reset();
    playerPrefRewardedId.reset();
    bannerId = TestBannerId;
    interstitialId = TestInterstitialId;
    videoId = TestVideoId;
    openId = TestOpenId;
    nativeBannerId = TestNativeBannerId;
}

// Asking for the ids goes through AdUnitId, so logging can also create the stored values. The
// adapter lines appear only once status is set, which is why the first call, made during
// initialisation, prints ids alone.
void AdsInstanceAdmob::ShowId() {
    kernel::UIDebugLog::Log("AdmobId :BannerId:" + GetLast(BannerId(), 6), kernel::LogType::Ads);
    kernel::UIDebugLog::Log("AdmobId :InterstitialId:" + GetLast(InterstitialId(), 6), kernel::LogType::Ads);
    kernel::UIDebugLog::Log("AdmobId :VideoId:" + GetLast(VideoId(), 6), kernel::LogType::Ads);
    kernel::UIDebugLog::Log("AdmobId :OpenId:" + GetLast(OpenId(), 6), kernel::LogType::Ads);
    kernel::UIDebugLog::Log("AdmobId :NativeBannerId:" + GetLast(NativeBannerId(), 6), kernel::LogType::Ads);
    if (status)
        for (const auto& [name, s] : *status)
            kernel::UIDebugLog::Log(
                "admob Adapter=" + name + " InitializationState=" + admob::AdapterStateName(s.initializationState),
                kernel::LogType::Ads);
}

bool AdsInstanceAdmob::IsRemoteActive() {
    return remote_config::RemoteConfigHelper::GetValueString(remote_config::RemoteConfigKey::mediation_platform,
                                                             true) == "admob";
}

// ---- Queries ----

bool AdsInstanceAdmob::IsVideoAdsReady() { return _rewardedAd && _rewardedAd->CanShowAd(); }

bool AdsInstanceAdmob::IsInterstitialReady() { return _interstitial && _interstitial->CanShowAd(); }

bool AdsInstanceAdmob::IsInterstitialReadyFor(bool isOnFocus) {
    // The app-open ad counts only for the on-focus request, which is the one
    // the show below lets it serve.
    if (isOnFocus && useOpenAdsAsInterstitial.Value() && _appOpenAds && _openAdsState != AdsState::Showing &&
        _appOpenAds->CanShowAd())
        return true;
    // Also reached by an on-focus request whose app-open ad is missing, already on screen or not
    // showable, matching the fallback in ShowInterstitial.
    return IsInterstitialReady();
}

bool AdsInstanceAdmob::BannerIsShowing() {
    kernel::UIDebugLog::Log(StateName(_bannerState), kernel::LogType::Ads);
    // A banner on screen rests in Loaded, whereas the full-screen formats below use Showing; a
    // Hidden banner therefore counts as not showing.
    return _bannerState == AdsState::Loaded;
}

bool AdsInstanceAdmob::IntersIsShowing() {
    kernel::UIDebugLog::Log(StateName(_intersState), kernel::LogType::Ads);
    return _intersState == AdsState::Showing;
}

bool AdsInstanceAdmob::VideoIsShowing() {
    kernel::UIDebugLog::Log(std::string("_videoState") + StateName(_videoState), kernel::LogType::Ads);
    return _videoState == AdsState::Showing;
}

// Hidden counts as ready because a native banner that was loaded and then hidden can be shown
// again without a new request.
bool AdsInstanceAdmob::IsNativeReady() {
    return _nativeBannerState == AdsState::Hidden || _nativeBannerState == AdsState::Loaded;
}

std::vector<std::pair<std::string, std::string>> AdsInstanceAdmob::DebugSlots() const {
    return {{"banner", StateName(_bannerState)},
            {"native_banner", StateName(_nativeBannerState)},
            {"interstitial", StateName(_intersState)},
            {"app_open", StateName(_openAdsState)},
            {"rewarded", StateName(_videoState)}};
}

// ---- Banners ----

void AdsInstanceAdmob::CheckShowBanner() {
    // Pass 0 handles the standard banner and pass 1 the native one. Only a slot with nothing
    // loaded or under way is requested, so repeated calls do not stack requests, and a hidden
    // banner stays hidden.
    for (int pass = 0; pass < 2; ++pass) {
        const AdsState state = pass == 0 ? _bannerState : _nativeBannerState;
        switch (state) {
            case AdsState::NotStart:
            case AdsState::Failed:
            case AdsState::Closed:
                (pass == 0 ? bannerSlot_ : nativeSlot_).Request();
                break;
            case AdsState::Requesting:
            case AdsState::Loaded:
            case AdsState::Showing:
            case AdsState::Hidden: break;
            default:
                // Only the seven states exist; anything else is memory gone bad.
                BP_ASSERT(false, "a banner slot was left in a state outside AdsState");
        }
    }
}

void AdsInstanceAdmob::DestroyBanner() {
    // NotStart lets a later CheckShowBanner request the banner again. It is set before the event,
    // so listeners already see the new state.
    _bannerState = AdsState::NotStart;
    if (OnBannerShow) OnBannerShow->Invoke(false);
    bannerSlot_.DestroyView();
}

void AdsInstanceAdmob::HideBanner() { bannerSlot_.Hide(); }

void AdsInstanceAdmob::ShowBanner() { bannerSlot_.Show(); }

void AdsInstanceAdmob::HideNativeBanner() { nativeSlot_.Hide(); }

void AdsInstanceAdmob::ShowNativeBanner() { nativeSlot_.Show(); }

// ---- Requests, each in its slot ----

void AdsInstanceAdmob::RequestBanner() { bannerSlot_.Request(); }

void AdsInstanceAdmob::RequestNativeBanner() { nativeSlot_.Request(); }

void AdsInstanceAdmob::RequestInterstitial() { interstitialSlot_.Request(); }

void AdsInstanceAdmob::RequestOpenAds() { appOpenSlot_.Request(); }

void AdsInstanceAdmob::RequestRewardedAd() { rewardedSlot_.Request(); }

// ---- Showing ----

void AdsInstanceAdmob::ShowInterstitial(bool isOnFocus) {
    kernel::UIDebugLog::Log(
        std::string("useOpenAdsAsInterstitial.Value ") + TrueFalse(useOpenAdsAsInterstitial.Value()),
        kernel::LogType::Ads);
    // When the app-open ad cannot be shown, ShowOpenAds returns false and the request falls
    // through to the plain interstitial; if that is not showable either, nothing happens.
    if (isOnFocus && useOpenAdsAsInterstitial.Value() && ShowOpenAds()) return;
    if (_interstitial && _interstitial->CanShowAd()) _interstitial->Show();
}

bool AdsInstanceAdmob::ShowOpenAds() { return appOpenSlot_.Show(); }

void AdsInstanceAdmob::ShowVideoAds() { rewardedSlot_.Show(); }

void AdsInstanceAdmob::ShowDebugger() {
    std::weak_ptr<bool> alive = alive_;
    Sdk().OpenAdInspector([this, alive](std::optional<admob::AdError> error) {
        if (!error || !alive.lock()) return;
        // Only the text is carried over to the main thread. An inspector that closes without an
        // error logs nothing here.
        const std::string message = error->message;
        OnMain(alive, [message] { kernel::UIDebugLog::Log("OpenAdInspector :" + message, kernel::LogType::Ads); });
    });
    kernel::UIDebugLog::Log(TypeName() + " ShowDebugger", kernel::LogType::Ads);
}

// ---- Refreshing ----

void AdsInstanceAdmob::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // Measures from the previous focus gain, not from when focus was lost: gains at 100 s and 2000
    // s are 1900 s apart and refresh, while gains at 1000 s and 2000 s do not. The first gain is
    // measured from start-up, as the field begins at 0.
    if (now - _lastTimeFocus > 1800) {
        Schedule(Slot::Banner, 1);
        Schedule(Slot::Native, 1);
        Schedule(Slot::Interstitial, 5);
        Schedule(Slot::Rewarded, 12);
    }
    // Updated on every gain, refreshed or not, so frequent returns to the app keep pushing the
    // next refresh back.
    _lastTimeFocus = now;
}

void AdsInstanceAdmob::RequestNewAds() {
    kernel::UIDebugLog::Log("RequestNewAds", kernel::LogType::Ads);
    bannerSlot_.DestroyView();
    _bannerState = AdsState::NotStart;
    showBanner = true;
    nativeSlot_.DestroyView();
    _nativeBannerState = AdsState::NotStart;
    if (_interstitial) _interstitial->Destroy();
    _interstitial.reset();
    _intersState = AdsState::NotStart;
    if (_appOpenAds) _appOpenAds->Destroy();
    _appOpenAds.reset();
    _openAdsState = AdsState::NotStart;
    if (_rewardedAd) _rewardedAd->Destroy();
    _rewardedAd.reset();
    _videoState = AdsState::NotStart;
    // Answers are compared with these counters on the main thread, so one already queued is caught
    // too: a load sent as number 4 no longer matches once the counter is 5, and its ad is
    // destroyed.
    for (auto& seq : requestSeq_) ++seq;  // answers to the dropped requests are ignored
    // Raised after the rewarded ad is gone, so a listener that checks IsVideoAdsReady gets the
    // same answer as the event.
    if (VideoLoaded) VideoLoaded->Invoke(false);
    // Staggered over 1 to 4 s so that the five loads do not all start together.
    Schedule(Slot::Banner, 1);
    Schedule(Slot::Native, 1);
    Schedule(Slot::Interstitial, 2);
    Schedule(Slot::AppOpen, 3);
    Schedule(Slot::Rewarded, 4);
    AdsAnalytics::LogEvent("RequestNewAds", {});
}

}  // namespace ads
