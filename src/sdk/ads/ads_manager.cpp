/*
 * Carries the game's advertising requests to the network adapters. Start attaches the event
 * handlers, has the setup object choose the adapters and starts its wiring routine. An
 * interstitial request passes the subclass hook, then the rules, which pick an adapter; StartShow
 * then shows it and stamps the clock that the next time-gap check reads. Focus changes and
 * rewarded videos are handed to their own helper objects, which share this object's fields. Banner
 * and NoAds calls go to the adapters in `_readyAdsInstances`, so they do nothing while that list
 * is empty.
 */
#include "sdk/ads/ads_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/time.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/analytics/kernel_analytics.h"
#include "sdk/analytics/norva_analytic_tracker.h"
#include "sdk/analytics/norva_log_screen_view.h"
#include "sdk/kernel/ui_debug_log.h"

namespace ads {

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }
double Now() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

// The actions exist from construction on, so listeners can subscribe before Start has run.
AdsManager::AdsManager()
    : onReady(std::make_shared<kernel::BaseAction<>>()),
      onVideoRewarded(std::make_shared<kernel::BaseAction<>>()),
      onVideoLoaded(std::make_shared<kernel::BooleanAction>()),
      _onAnAdsInstanceInitialized(std::make_shared<kernel::IntAction>()),
      onBannerShow(std::make_shared<kernel::BooleanAction>()),
      onInterstitialShow(std::make_shared<kernel::BooleanAction>()) {}

AdsManager::~AdsManager() {
    // The handler captures `this`; left in the list, it would be called on a destroyed manager.
    if (tutorialFinished_) Norva::KernelAnalytics::TutorialFinished.Action.Remove(*tutorialFinished_);
}

void AdsManager::PostScreenView(const char* screenName) {
    Norva::NorvaLogScreenView view;
    view.screen_name = screenName;
    view.saveLastScreen = false;
    view.Post(false);
}

// ---- Process-wide state ----

bool AdsManager::NoAds() { return engine::PlayerPrefs::GetInt("NoAds", 0) == 1; }
void AdsManager::SetNoAds(bool value) { engine::PlayerPrefs::SetInt("NoAds", value ? 1 : 0); }
int AdsManager::PlayTimesOrLevel() { return engine::PlayerPrefs::GetInt("PlayTimesOrLevel", 0); }
void AdsManager::SetPlayTimesOrLevel(int value) { engine::PlayerPrefs::SetInt("PlayTimesOrLevel", value); }

void AdsManager::ResetStatics() {
    // AppLeaving is a reference to kernel::LeavingApp::now, so this clears the kernel's flag too.
    // The stored settings, NoAds among them, are left alone.
    AppLeaving = VideoOpened = OpenAdsOrInterstitialOpened = BannerOpened = false;
    BannerHeight = 0;
    NotShowBanner = false;
    OnInterstitialAdsNotShow = nullptr;
}

// Virtual, so a subclass can decide differently; the checks on instances go through this method
// rather than reading the stored flag directly.
bool AdsManager::IsNoAds() { return NoAds(); }

void AdsManager::Register() {
    kernel::BaseService::Register();
    // The end of the tutorial lets banners show.
    if (!tutorialFinished_)
        tutorialFinished_ = Norva::KernelAnalytics::TutorialFinished.Action.Add([this] { StartEnableBanner(); });
}

// `work` is taken by value so that it lives in the coroutine's frame; a reference could dangle by
// the time the wait ends.
engine::Routine AdsManager::Delayed(float seconds, std::function<void()> work) {
    co_await engine::Wait(seconds);
    work();
}

// ---- Start-up ----

void AdsManager::Start() {
    // The handlers are attached before the adapters are chosen and wired, so an event raised
    // during that work already finds its listener.
    _onAnAdsInstanceInitialized->Action += [this](int index) { CheckInitialized(index); };
    onVideoLoaded->Action += [this](bool ready) { OnVideoLoadedChangedHandler(ready); };
    onVideoRewarded->Action += [this] { OnVideoFinishHandler(); };
    onBannerShow->Action += [](bool) {};

    _screenContainer.clear();
    _adsInstances = setup_.Choose();
    // This marks the service as initialised, before the wiring routine starts. Whether an adapter
    // can be used is a separate matter, told by `_readyAdsInstances`.
    SetInitialized(true);
    StartRoutine(setup_.Wire());
}

void AdsManager::CheckInitialized(int index) { setup_.OnInitialized(index); }

// ---- Interstitials ----

bool AdsManager::ShowInterstitial(const std::string& placementName, bool isOnFocus, int level,
                                  const std::vector<kernel::LogParameter>* logs) {
    // The start time and the placement name are stored before any check, so a refused request
    // changes them as well.
    timeStartInters_ = engine::Time::unscaledTime();
    Norva::NorvaAnalyticTracker::InterstitialLogName = placementName;
    if (!CustomValid()) return false;
    AdsInstance* adapter = nullptr;
    // This overload has no switch for the start-level rule and passes true, so the rule applies.
    if (!rules_.Apply(isOnFocus, level, true, adapter)) return false;

    StartShow(adapter, isOnFocus);
    AdsAnalytics::LogInterstitial(placementName, logs ? *logs : std::vector<kernel::LogParameter>{});
    return true;
}

// Takes the level and placement from `log`. With `conditionLevel` false the start-level rule is
// skipped, but the level still selects the time gap.
bool AdsManager::ShowInterstitial(Norva::NorvaLogShowInterstitial log, bool isOnFocus, bool conditionLevel) {
    timeStartInters_ = engine::Time::unscaledTime();
    Norva::NorvaAnalyticTracker::InterstitialLogName = log.placement;
    if (!CustomValid()) return false;
    AdsInstance* adapter = nullptr;
    if (!rules_.Apply(isOnFocus, log.level, conditionLevel, adapter)) return false;

    // The show comes before the reports, so a refused request sends neither the analytics event
    // nor the attribution events.
    StartShow(adapter, isOnFocus);
    log.Post(false);
    AdsAnalytics::SendAttribution("af_ad_view", {{"af_adrev_ad_type", "show_interstitial"}});
    AdsAnalytics::SendAttribution("show_interstitial", {});
    return true;
}

void AdsManager::StartShow(AdsInstance* adapter, bool isOnFocus) {
    adapter->ShowInterstitial(isOnFocus);
    // The gap counts from the start of the show, not from its closing. Without this stamp the
    // time-gap rule would not hold back the next request.
    _lastTimeShowInters = Now();
    kernel::UIDebugLog::Log("ShowInterstitial invoked", kernel::LogType::Ads);
    PostScreenView("IntersAds");
    onInterstitialShow->Invoke(true);
}

bool AdsManager::CheckConditionTimeGap(int level) { return rules_.TimeGapPassed(level); }

AdsInstance* AdsManager::GetInterstitialAds(bool isOnFocus) { return rules_.ReadyAdapter(isOnFocus); }

// Asks the adapters alone and applies none of the rules, so true here does not mean that
// ShowInterstitial will accept a request.
bool AdsManager::IsInterstitialAdsReady() {
    for (AdsInstance* a : _readyAdsInstances)
        if (a->IsInterstitialReady()) return true;
    return false;
}

// `adsInstance` must stay alive through the wait, since the test afterwards only catches a null
// pointer. This path neither stamps the time-gap clock nor reports the show.
engine::Routine AdsManager::ShowInterstitial(AdsInstance* adsInstance, bool isOnFocus, float time) {
    co_await engine::Wait(time);
    if (adsInstance) adsInstance->ShowInterstitial(isOnFocus);
}

// ---- Focus and pause ----

void AdsManager::OnApplicationPause(bool pauseStatus) { focus_.OnPause(pauseStatus); }

void AdsManager::OnApplicationFocus(bool hasFocus) { focus_.OnFocus(hasFocus); }

void AdsManager::DoShowInters() { focus_.Show(); }

// ---- Rewarded videos ----

void AdsManager::ShowVideoAds(std::function<void()> rewardedAction, const std::string& placementName,
                              const std::vector<kernel::LogParameter>* logs) {
    ShowVideoAds(std::move(rewardedAction), AdsAnalytics::CreateDefaultLogRewarded(
                                                placementName, logs ? *logs : std::vector<kernel::LogParameter>{}));
}

void AdsManager::ShowVideoAds(std::function<void()> rewardedAction, Norva::NorvaLogVideoRewarded log) {
    rewarded_.Show(std::move(rewardedAction), std::move(log));
}

bool AdsManager::IsVideoAdsReady() { return rewarded_.Ready(); }

void AdsManager::AddOnVideoLoaded(std::function<void(bool)> listener) { onVideoLoaded->Action += std::move(listener); }

void AdsManager::OnVideoFinishHandler() { rewarded_.OnRewarded(); }

// The value sent with the event is ignored and readiness is asked for afresh, so the field agrees
// with IsVideoAdsReady at this moment.
void AdsManager::OnVideoLoadedChangedHandler(bool) { isVideoReady = IsVideoAdsReady(); }

// ---- Banners and NoAds ----

void AdsManager::CheckShowBanner() {
    const bool noAds = IsNoAds();
    engine::Log::Info(std::string("Norva :CheckShowBanner :NoAds=") + TrueFalse(noAds));
    if (noAds) return;
    for (AdsInstance* a : _readyAdsInstances) a->CheckShowBanner();
}

void AdsManager::StartEnableBanner() {
    // The flag is cleared first because it is shared with the adapters, which are asked for their
    // banners in the next call.
    NotShowBanner = false;
    CheckShowBanner();
}

void AdsManager::DestroyBanner() {
    for (AdsInstance* a : _readyAdsInstances) a->DestroyBanner();
}

void AdsManager::SwitchBanner(bool toNative) {
    // Only the first ready adapter switches, whereas hiding and destroying go to each one in the
    // list.
    if (!_readyAdsInstances.empty()) _readyAdsInstances.front()->SwitchNativeBanner(toNative);
}

void AdsManager::HideNative() {
    for (AdsInstance* a : _readyAdsInstances) a->HideNative();
}

bool AdsManager::IsBannerShowing() {
    for (AdsInstance* a : _readyAdsInstances)
        if (a->BannerIsShowing()) return true;
    return false;
}

bool AdsManager::IsIntersShowing() {
    for (AdsInstance* a : _readyAdsInstances)
        if (a->IntersIsShowing()) return true;
    return false;
}

bool AdsManager::IsVideoShowing() {
    for (AdsInstance* a : _readyAdsInstances)
        if (a->VideoIsShowing()) return true;
    return false;
}

void AdsManager::EnableNoAds() {
    // The flag must be stored first, because CheckNoAds reads it back to set `showBanner` on the
    // adapters.
    SetNoAds(true);
    CheckNoAds();
}

void AdsManager::DisableNoAds() {
    SetNoAds(false);
    ClearAds();
}

void AdsManager::CheckNoAds() {
    for (AdsInstance* a : _readyAdsInstances) {
        a->showBanner = !IsNoAds();
        a->DestroyBanner();
    }
}

void AdsManager::ClearAds() {
    for (AdsInstance* a : _readyAdsInstances) a->RequestNewAds();
}

void AdsManager::EnableTestAdsThenClearAds() {
    // Test mode is switched on for the whole list before ClearAds asks for new ads, so those
    // requests are made with it on.
    for (AdsInstance* a : _readyAdsInstances) a->EnableTestAds();
    ClearAds();
}

void AdsManager::ShowAdsIds() {
    for (AdsInstance* a : _readyAdsInstances) a->ShowId();
}

void AdsManager::ShowDebugInspector() {
    if (!_readyAdsInstances.empty()) _readyAdsInstances.front()->ShowDebugger();
}

// ---- Developer view ----

std::vector<std::pair<std::string, std::string>> AdsManager::DebugSlots() const {
    std::vector<std::pair<std::string, std::string>> out;
    // Walks the chosen adapters rather than the ready ones, so one that has not initialised is
    // listed too.
    for (const AdsInstance* a : _adsInstances)
        for (auto& [slot, state] : a->DebugSlots()) out.emplace_back(a->TypeName() + "." + slot, state);
    return out;
}

std::string AdsManager::OnScreenAd() const {
    for (const AdsInstance* a : _adsInstances) {
        std::string s = a->DebugOnScreen();
        if (!s.empty()) return s;
    }
    return {};
}

bool AdsManager::CloseFullScreenAd() {
    engine::GameObject* close = engine::TapTargets::Find("ad_close");
    engine::Vec2 at;
    // Every condition is tested before any input is fed, so a false result leaves the input state
    // untouched.
    if (!close || !close->activeInHierarchy() || !engine::TapTargets::ScreenPoint(close, at)) return false;
    // Press and release at the same point make a tap. True means that the tap was fed in, not that
    // the ad has already closed.
    engine::Input::FeedPointerDown(at.x, at.y);
    engine::Input::FeedPointerUp(at.x, at.y);
    return true;
}

}  // namespace ads
