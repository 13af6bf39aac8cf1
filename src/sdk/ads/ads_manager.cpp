#include "sdk/ads/ads_manager.h"

#include <cstdio>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/saturating.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/time.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/analytics/norva_analytic_tracker.h"
#include "sdk/analytics/norva_log_screen_view.h"
#include "sdk/kernel/kernel.h"
#include "sdk/kernel/ui_debug_log.h"
#include "sdk/remote_config/config_fetch_status.h"
#include "sdk/remote_config/remote_config_helper.h"
#include "sdk/remote_config/shared_remote_config_controller.h"

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }
double Now() { return engine::Time::realtimeSinceStartup(); }

// A float as the log lines print it: up to seven significant digits.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(static_cast<float>(v)));
    return buf;
}

void PostScreenView(const char* screenName) {
    Norva::NorvaLogScreenView view;
    view.screen_name = screenName;
    view.saveLastScreen = false;
    view.Post(false);
}

}  // namespace

AdsManager::AdsManager()
    : onReady(std::make_shared<BaseAction<>>()),
      onVideoRewarded(std::make_shared<BaseAction<>>()),
      onVideoLoaded(std::make_shared<BooleanAction>()),
      _onAnAdsInstanceInitialized(std::make_shared<IntAction>()),
      onBannerShow(std::make_shared<BooleanAction>()),
      onInterstitialShow(std::make_shared<BooleanAction>()) {}

AdsManager::~AdsManager() = default;

// ---- Process-wide state ----

bool AdsManager::NoAds() { return engine::PlayerPrefs::GetInt("NoAds", 0) == 1; }
void AdsManager::SetNoAds(bool value) { engine::PlayerPrefs::SetInt("NoAds", value ? 1 : 0); }
int AdsManager::PlayTimesOrLevel() { return engine::PlayerPrefs::GetInt("PlayTimesOrLevel", 0); }
void AdsManager::SetPlayTimesOrLevel(int value) { engine::PlayerPrefs::SetInt("PlayTimesOrLevel", value); }

void AdsManager::ResetStatics() {
    AppLeaving = VideoOpened = OpenAdsOrInterstitialOpened = BannerOpened = false;
    BannerHeight = 0;
    NotShowBanner = false;
    OnInterstitialAdsNotShow = nullptr;
}

bool AdsManager::IsNoAds() { return NoAds(); }

void AdsManager::Register() { BaseService::Register(); }

engine::Routine AdsManager::Delayed(float seconds, std::function<void()> work) {
    co_await engine::Wait(seconds);
    work();
}

// ---- Start-up ----

std::vector<AdsInstance*> AdsManager::ChooseAdsInstances() {
    mediation_platform = std::make_unique<PlayerPrefRemoteString>(
        RemoteConfigKey::mediation_platform, RemoteConfigHelper::GetValueString(RemoteConfigKey::mediation_platform, true));

    std::vector<AdsInstance*> all;
    for (const auto& c : gameObject()->components())
        if (auto* a = dynamic_cast<AdsInstance*>(c.get())) all.push_back(a);
    if (all.size() <= 1) return all;

    auto firstDefault = [&all]() -> std::vector<AdsInstance*> {
        for (auto* a : all)
            if (a->isDefault) return {a};
        return {};
    };
    const std::string choice = mediation_platform->DefaultValueWhenEmpty();
    if (choice.empty()) return firstDefault();

    UIDebugLog::Log("mediation_platform is " + choice, LogType::Service);
    std::vector<AdsInstance*> active;
    for (auto* a : all)
        if (a->IsRemoteActive()) active.push_back(a);
    if (!active.empty()) return active;
    active = firstDefault();
    if (active.empty()) active.push_back(all.front());
    return active;
}

void AdsManager::Start() {
    _onAnAdsInstanceInitialized->Action += [this](int index) { CheckInitialized(index); };
    onVideoLoaded->Action += [this](bool ready) { OnVideoLoadedChangedHandler(ready); };
    onVideoRewarded->Action += [this] { OnVideoFinishHandler(); };
    onBannerShow->Action += [](bool) {};

    _screenContainer.clear();
    _adsInstances = ChooseAdsInstances();
    SetInitialized(true);
    StartRoutine(WireAdapters());
}

engine::Routine AdsManager::WireAdapters() {
    co_await engine::Wait(0.5f);
    for (size_t i = 0; i < _adsInstances.size(); ++i) {
        AdsInstance* a = _adsInstances[i];
        a->SetupAction(static_cast<int>(i), _onAnAdsInstanceInitialized, onVideoLoaded, onVideoRewarded, onBannerShow,
                       !IsNoAds());
        _screenContainer[std::type_index(typeid(*a))] = a;
    }
}

void AdsManager::CheckInitialized(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _adsInstances.size()) return;
    _readyAdsInstances.push_back(_adsInstances[static_cast<size_t>(index)]);
    if (_readyAdsInstances.size() == _adsInstances.size()) {
        onReady->Invoke();
        trueInitialized_ = true;
        onReady->Destroy();
    }
}

// ---- Interstitials ----

bool AdsManager::ApplyRules(bool isOnFocus, int level, bool conditionLevel, AdsInstance*& chosen) {
    auto refuse = [](const std::string& why) {
        UIDebugLog::Log("Couldn't start inters Ads : " + why, LogType::Ads);
        return false;
    };
    auto flag = [](const char* name) {
        UIDebugLog::Log(std::string("Couldn't start inters Ads :'") + name + ":" + "True", LogType::Ads);
        return false;
    };
    if (IsNoAds()) return refuse("NoAds=true");
    const ConfigFetchStatus status = SharedRemoteConfigController::FetchStatus;
    if (status != ConfigFetchStatus::Fetched && status != ConfigFetchStatus::FetchedFail)
        return refuse(std::string("RemoteConfig not Fetched") + ToString(status));
    if (BannerOpened) return flag("BannerOpened");
    if (OpenAdsOrInterstitialOpened) return flag("OpenAdsOrInterstitialOpened");
    if (VideoOpened) return flag("VideoOpened");
    if (AppLeaving) return flag("AppLeaving");
    if (conditionLevel) {
        const int64_t startLevel = RemoteConfigHelper::GetValueInt(RemoteConfigKey::start_level_show_interstitial);
        if (level < startLevel)
            return refuse("Level condition not valid level=" + std::to_string(level) + " < " +
                          std::to_string(startLevel) + "(condition)");
    }
    if (!CheckConditionTimeGap(level))
        return refuse("Time gap invalid " + Number(Now() - _lastTimeShowInters) + " < interstitial_time_gap=" +
                      std::to_string(RemoteConfigHelper::GetValueInt(RemoteConfigKey::interstitial_time_gap)) + ")");
    chosen = GetInterstitialAds(isOnFocus);
    if (!chosen) return refuse("No ads ready, total source =" + std::to_string(_adsInstances.size()));
    return true;
}

bool AdsManager::ShowInterstitial(const std::string& placementName, bool isOnFocus, int level,
                                  const std::vector<LogParameter>* logs) {
    timeStartInters_ = engine::Time::unscaledTime();
    Norva::NorvaAnalyticTracker::InterstitialLogName = placementName;
    if (!CustomValid()) return false;
    AdsInstance* adapter = nullptr;
    if (!ApplyRules(isOnFocus, level, true, adapter)) return false;

    StartShow(adapter, isOnFocus);
    AdsAnalytics::LogInterstitial(placementName, logs ? *logs : std::vector<LogParameter>{});
    return true;
}

bool AdsManager::ShowInterstitial(Norva::NorvaLogShowInterstitial log, bool isOnFocus, bool conditionLevel) {
    timeStartInters_ = engine::Time::unscaledTime();
    Norva::NorvaAnalyticTracker::InterstitialLogName = log.placement;
    if (!CustomValid()) return false;
    AdsInstance* adapter = nullptr;
    if (!ApplyRules(isOnFocus, log.level, conditionLevel, adapter)) return false;

    StartShow(adapter, isOnFocus);
    log.Post(false);
    AdsAnalytics::SendAttribution("af_ad_view", {{"af_adrev_ad_type", "show_interstitial"}});
    AdsAnalytics::SendAttribution("show_interstitial", {});
    return true;
}

void AdsManager::StartShow(AdsInstance* adapter, bool isOnFocus) {
    adapter->ShowInterstitial(isOnFocus);
    _lastTimeShowInters = Now();
    UIDebugLog::Log("ShowInterstitial invoked", LogType::Ads);
    PostScreenView("IntersAds");
    onInterstitialShow->Invoke(true);
}

bool AdsManager::CheckConditionTimeGap(int level) {
    const int gapDefault = engine::Saturating::Clamp<int>(RemoteConfigHelper::GetValueInt(RemoteConfigKey::interstitial_time_gap));
    int gap = gapDefault;
    if (const auto* rc = SharedRemoteConfigController::Instance())
        gap = rc->GetValueByLevel(RemoteConfigKey::by_level_condition_interstitial_time_gap, level, gapDefault);
    return Now() - _lastTimeShowInters >= gap;
}

AdsInstance* AdsManager::GetInterstitialAds(bool isOnFocus) {
    if (_readyAdsInstances.empty()) engine::Log::Error("Norva no AdsIntance initialized");
    for (AdsInstance* a : _readyAdsInstances) {
        if (a->IsInterstitialReadyFor(isOnFocus)) {
            engine::Log::Info("ads ready:" + a->ToString());
            return a;
        }
    }
    return nullptr;
}

bool AdsManager::IsInterstitialAdsReady() {
    for (AdsInstance* a : _readyAdsInstances)
        if (a->IsInterstitialReady()) return true;
    return false;
}

engine::Routine AdsManager::ShowInterstitial(AdsInstance* adsInstance, bool isOnFocus, float time) {
    co_await engine::Wait(time);
    if (adsInstance) adsInstance->ShowInterstitial(isOnFocus);
}

// ---- Focus and pause ----

void AdsManager::OnApplicationPause(bool pauseStatus) {
    UIDebugLog::Log(std::string("OnApplicationPause:pauseStatus=") + TrueFalse(pauseStatus), LogType::Service);
    _applicationOutTime = Now();
}

void AdsManager::OnApplicationFocus(bool hasFocus) {
    UIDebugLog::Log(std::string("OnApplicationFocus:hasFocus=") + TrueFalse(hasFocus), LogType::Service);
    if (!hasFocus) {
        _lastOutFocusTime = Now();
        return;
    }
    if (!Initialized()) return;

    // The whole time away, in seconds.
    if (AdsAnalytics::FireBaseRemoteReady() && _lastOutFocusTime) {
        const double away = Now() - *_lastOutFocusTime;
        if (static_cast<double>(RemoteConfigHelper::GetValueInt(RemoteConfigKey::seconds_to_dispose_ads)) < away) {
            AdsManager* manager = Kernel::ResolveDirty<AdsManager>();
            (manager ? manager : this)->ClearAds();
            UIDebugLog::Log("Show inters fail :Dispose all ads", LogType::Ads);
            return;
        }
    }
    if (!AdsAnalytics::KernelIsReady()) {
        UIDebugLog::Log("Show inters fail : Kernel not ready", LogType::Ads);
        return;
    }
    if (engine::Time::time() < 10) {
        UIDebugLog::Log("Show inters fail : Time too soon < 10s", LogType::Ads);
        return;
    }
    if (!OnApplicationFocusValid()) {
        UIDebugLog::Log("Show inters fail : OnApplicationFocusValid is False", LogType::Ads);
        return;
    }
    if (Now() - _applicationOutTime > 1800) {
        UIDebugLog::Log("Show inters fail : _applicationOutTime too long", LogType::Ads);
        _applicationOutTime = Now();
        return;
    }
    StartRoutine(Delayed(0.1f, [this] { DoShowInters(); }));
}

void AdsManager::DoShowInters() {
    Norva::NorvaLogShowInterstitial log = AdsAnalytics::CreateDefaultLogInterstitial("on_focus");
    if (!ShowInterstitial(log, true, inFocusIntersLevelCondition) && OnInterstitialAdsNotShow)
        OnInterstitialAdsNotShow(true);
    // Cleared after the attempt, so the attempt itself is still blocked.
    if (AppLeaving) StartRoutine(Delayed(10, [] { AppLeaving = false; }));
    if (BannerOpened) StartRoutine(Delayed(3, [] { BannerOpened = false; }));
}

// ---- Rewarded videos ----

void AdsManager::ShowVideoAds(std::function<void()> rewardedAction, const std::string& placementName,
                              const std::vector<LogParameter>* logs) {
    ShowVideoAds(std::move(rewardedAction),
                 AdsAnalytics::CreateDefaultLogRewarded(placementName, logs ? *logs : std::vector<LogParameter>{}));
}

void AdsManager::ShowVideoAds(std::function<void()> rewardedAction, Norva::NorvaLogVideoRewarded log) {
    Norva::NorvaAnalyticTracker::RewardedLogName = log.placement;
    timeStartVideo_ = engine::Time::unscaledTime();
    const std::string placement = log.placement;
    _videoLog = std::move(log);
    _rewardedAction = std::move(rewardedAction);

    AdsInstance* adapter = nullptr;
    for (AdsInstance* a : _readyAdsInstances)
        if (a->IsVideoAdsReady()) {
            adapter = a;
            break;
        }
    if (!adapter) return;
    adapter->ShowVideoAds();
    VideoOpened = true;
    _lastTimeShowInters = Now();
    AdsAnalytics::LogStartVideo(placement);
    PostScreenView("RewardedAds");
}

bool AdsManager::IsVideoAdsReady() {
    for (AdsInstance* a : _readyAdsInstances)
        if (a->IsVideoAdsReady()) return true;
    return false;
}

void AdsManager::AddOnVideoLoaded(std::function<void(bool)> listener) { onVideoLoaded->Action += std::move(listener); }

void AdsManager::OnVideoFinishHandler() {
    if (_rewardedAction) _rewardedAction();
    if (_videoLog) _videoLog->Post(false);
    isVideoReady = IsVideoAdsReady();
    AdsAnalytics::SendAttribution("video_rewarded", {});
    AdsAnalytics::SendAttribution("af_ad_view", {{"af_adrev_ad_type", "video_rewarded"}});
}

void AdsManager::OnVideoLoadedChangedHandler(bool) { isVideoReady = IsVideoAdsReady(); }

// ---- Banners and NoAds ----

void AdsManager::CheckShowBanner() {
    const bool noAds = IsNoAds();
    engine::Log::Info(std::string("Norva :CheckShowBanner :NoAds=") + TrueFalse(noAds));
    if (noAds) return;
    for (AdsInstance* a : _readyAdsInstances) a->CheckShowBanner();
}

void AdsManager::StartEnableBanner() {
    NotShowBanner = false;
    CheckShowBanner();
}

void AdsManager::DestroyBanner() {
    for (AdsInstance* a : _readyAdsInstances) a->DestroyBanner();
}

void AdsManager::SwitchBanner(bool toNative) {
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
    if (!close || !close->activeInHierarchy() || !engine::TapTargets::ScreenPoint(close, at)) return false;
    engine::Input::FeedPointerDown(at.x, at.y);
    engine::Input::FeedPointerUp(at.x, at.y);
    return true;
}
