#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/routine.h"
#include "sdk/ads/ads_adapter_setup.h"
#include "sdk/ads/ads_focus_interstitial.h"
#include "sdk/ads/ads_instance.h"
#include "sdk/ads/ads_interstitial_rules.h"
#include "sdk/ads/ads_rewarded_relay.h"
#include "sdk/analytics/norva_log_show_interstitial.h"
#include "sdk/analytics/norva_log_video_rewarded.h"
#include "sdk/kernel/base_action.h"
#include "sdk/kernel/base_service.h"
#include "sdk/kernel/boolean_action.h"
#include "sdk/kernel/int_action.h"
#include "sdk/kernel/leaving_app.h"
#include "sdk/kernel/log_parameter.h"
#include "sdk/remote_config/player_pref_remote_string.h"

namespace ads {

// The kernel service through which the game uses advertising: it chooses the
// active network adapters (components on its own object), keeps the list of
// those whose SDK has initialised, decides whether an interstitial may be
// shown now, shows one by itself when the app regains focus, relays rewarded
// videos, switches banners and holds the NoAds flag. Every refusal is one
// fixed log line; every show is reported to analytics and attribution.
class AdsManager : public kernel::BaseService {
public:
    AdsManager();
    ~AdsManager() override;

    // Whether the on-focus interstitial applies the start-level rule.
    bool inFocusIntersLevelCondition = true;
    std::shared_ptr<kernel::BaseAction<>> onReady;
    std::shared_ptr<kernel::BaseAction<>> onVideoRewarded;
    std::shared_ptr<kernel::BooleanAction> onVideoLoaded;
    std::shared_ptr<kernel::IntAction> _onAnAdsInstanceInitialized;
    std::shared_ptr<kernel::BooleanAction> onBannerShow;
    std::shared_ptr<kernel::BooleanAction> onInterstitialShow;
    bool isVideoReady = false;
    std::function<void()> _rewardedAction;
    // Real-time clock at the last interstitial or rewarded-video show.
    double _lastTimeShowInters = -999;
    std::vector<AdsInstance*> _adsInstances;
    std::map<std::type_index, AdsInstance*> _screenContainer;
    std::vector<AdsInstance*> _readyAdsInstances;
    std::unique_ptr<remote_config::PlayerPrefRemoteString> mediation_platform;
    std::optional<Norva::NorvaLogVideoRewarded> _videoLog;
    // Real-time clock at the latest pause-state change.
    double _applicationOutTime = 0;
    // Real-time clock when focus was last lost (see OnApplicationFocus).
    std::optional<double> _lastOutFocusTime;

    bool TrueInitialized() const { return trueInitialized_; }
    float TimeStartVideo() const { return timeStartVideo_; }
    float TimeStartInters() const { return timeStartInters_; }

    // Process-wide guards and settings shared with the adapters.
    static inline bool& AppLeaving = kernel::LeavingApp::now;
    static inline bool VideoOpened = false;
    static inline bool OpenAdsOrInterstitialOpened = false;
    static inline bool BannerOpened = false;
    static inline float BannerHeight = 0;
    static inline bool NotShowBanner = false;
    static inline std::function<void(bool)> OnInterstitialAdsNotShow;
    // The stored setting "NoAds" (1 = on).
    static bool NoAds();
    static void SetNoAds(bool value);
    static int PlayTimesOrLevel();
    static void SetPlayTimesOrLevel(int value);
    static bool IsAdsOpened() { return VideoOpened || OpenAdsOrInterstitialOpened || BannerOpened; }
    // Back to the state of a fresh process (tests).
    static void ResetStatics();

    // Service hooks.
    void Register() override;
    virtual bool IsNoAds();
    virtual bool CustomValid() { return true; }
    virtual bool OnApplicationFocusValid() { return true; }
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;
    void Start() override;

    // Interstitials.
    bool ShowInterstitial(const std::string& placementName, bool isOnFocus, int level,
                          const std::vector<kernel::LogParameter>* logs = nullptr);
    bool ShowInterstitial(Norva::NorvaLogShowInterstitial log, bool isOnFocus, bool conditionLevel);
    bool IsInterstitialAdsReady();
    bool CheckConditionTimeGap(int level);
    AdsInstance* GetInterstitialAds(bool isOnFocus = false);
    // Waits `time` seconds, then shows on the adapter without any rule.
    static engine::Routine ShowInterstitial(AdsInstance* adsInstance, bool isOnFocus, float time);

    // Rewarded videos.
    void ShowVideoAds(std::function<void()> rewardedAction, const std::string& placementName,
                      const std::vector<kernel::LogParameter>* logs = nullptr);
    void ShowVideoAds(std::function<void()> rewardedAction, Norva::NorvaLogVideoRewarded log);
    bool IsVideoAdsReady();
    void AddOnVideoLoaded(std::function<void(bool)> listener);

    // Banners and NoAds.
    void CheckShowBanner();
    void StartEnableBanner();
    void DestroyBanner();
    void SwitchBanner(bool toNative);
    void HideNative();
    bool IsBannerShowing();
    bool IsIntersShowing();
    bool IsVideoShowing();
    void EnableNoAds();
    void DisableNoAds();
    void CheckNoAds();
    void ClearAds();
    void EnableTestAdsThenClearAds();
    void ShowAdsIds();
    void ShowDebugInspector();

    // The active adapter of exactly type T; nullptr when none is.
    template <class T>
    T* GetScreen() {
        const auto it = _screenContainer.find(std::type_index(typeid(T)));
        return it == _screenContainer.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Developer view for scripted runs: "<adapter>.<slot>" with its state
    // name for every active adapter, and the full-screen ad on screen ("").
    std::vector<std::pair<std::string, std::string>> DebugSlots() const;
    std::string OnScreenAd() const;
    // Closes the full-screen ad on screen as a tap on its close button
    // would (through the input path); false when none is on screen.
    static bool CloseFullScreenAd();

protected:
    void CheckInitialized(int index);
    void OnVideoLoadedChangedHandler(bool ready);
    void OnVideoFinishHandler();
    void DoShowInters();
    engine::Routine Delayed(float seconds, std::function<void()> work);

private:
    // The manager's seams; they read and move the fields above.
    friend class AdsAdapterSetup;
    friend class AdsInterstitialRules;
    friend class AdsFocusInterstitial;
    friend class AdsRewardedRelay;

    // The show itself and what every show does, before it is reported.
    void StartShow(AdsInstance* adapter, bool isOnFocus);
    static void PostScreenView(const char* screenName);

    AdsAdapterSetup setup_{*this};
    AdsInterstitialRules rules_{*this};
    AdsFocusInterstitial focus_{*this};
    AdsRewardedRelay rewarded_{*this};
    // Our handler on KernelAnalytics::TutorialFinished while registered.
    std::optional<kernel::HandlerList<>::Token> tutorialFinished_;
    bool trueInitialized_ = false;
    float timeStartVideo_ = 0;
    float timeStartInters_ = 0;
};

}  // namespace ads
