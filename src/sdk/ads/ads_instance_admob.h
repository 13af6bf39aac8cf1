#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/admob/mobile_ads.h"
#include "platform/engine/routine.h"
#include "sdk/ads/admob_app_open_slot.h"
#include "sdk/ads/admob_banner_slot.h"
#include "sdk/ads/admob_interstitial_slot.h"
#include "sdk/ads/admob_rewarded_slot.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_instance.h"
#include "sdk/kernel/ad_type_log.h"
#include "sdk/kernel/log_parameter.h"
#include "sdk/kernel/ui_debug_log.h"
#include "sdk/remote_config/player_pref_remote_array_int.h"
#include "sdk/remote_config/player_pref_remote_bool.h"
#include "sdk/remote_config/player_pref_remote_string.h"

namespace ads {

// The adapter that serves ads through the mobile-ads SDK. It initialises the
// SDK once analytics has had a chance to come up, keeps its five slots filled
// on its own schedule, retries failed loads with a growing delay, serves the
// manager's show requests and reports every step to analytics. SDK callbacks
// are handed to the main thread before they touch anything.
class AdsInstanceAdmob : public AdsInstance {
public:
    static constexpr const char* TestBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* TestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TestVideoId = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* TestOpenId = "ca-app-pub-3940256099942544/3419835294";
    static constexpr const char* TestNativeBannerId = "ca-app-pub-3940256099942544/6300978111";

    AdsInstanceAdmob();
    ~AdsInstanceAdmob() override;

    AdsState _bannerState = AdsState::NotStart;
    std::string _lastBanner;
    int _retryBannerAttempt = 0;
    AdsState _nativeBannerState = AdsState::NotStart;
    int _retryNativeBannerAttempt = 0;
    // Enables the detail log lines.
    bool logFail = true;
    remote_config::PlayerPrefRemoteBool useOpenAdsAsInterstitial;
    remote_config::PlayerPrefRemoteBool forceDisableTestAds;
    std::unique_ptr<remote_config::PlayerPrefRemoteString> playerPrefBannerId, playerPrefInterstitialId,
        playerPrefNativeBannerId, playerPrefOpenId, playerPrefRewardedId;
    std::vector<std::string> testDeviceIds{"7C0D94E1A3F6B8250E4D1C9A6B3F7E20"};
    int test = 0;
    // Default ad unit ids, from the scene set-up.
    std::string bannerId, interstitialId, videoId, openId, nativeBannerId;
    std::string bannerId_ios, interstitialId_ios, videoId_ios, openId_ios, nativeBannerId_ios;
    std::shared_ptr<admob::IRewardedAd> _rewardedAd;
    std::shared_ptr<admob::IInterstitialAd> _interstitial;
    std::shared_ptr<admob::IAppOpenAd> _appOpenAds;
    std::shared_ptr<admob::IBannerView> _bannerView, _nativeBannerView;
    bool _initialized = false;
    std::string bannerAdapter, interstitialAdapter, rewardedAdapter, openAdsAdapter, nativeBannerAdapter;
    remote_config::PlayerPrefRemoteArrayInt ctr_time_logs;
    AdsState _intersState = AdsState::NotStart, _openAdsState = AdsState::NotStart, _videoState = AdsState::NotStart;
    std::optional<admob::InitializationStatus> status;
    admob::AdSize _adaptiveSize;
    float _lastTimeFocus = 0;
    int _retryRewardAttempt = 0, retryIntersAttempt = 0, retryOpenAttempt = 0;

    // Base operations.
    void SetupAction(int index, std::shared_ptr<kernel::IntAction> onInitialized,
                     std::shared_ptr<kernel::BooleanAction> onVideoAdsLoaded,
                     std::shared_ptr<kernel::BaseAction<>> onVideoAdsRewarded,
                     std::shared_ptr<kernel::BooleanAction> bannerShowed, bool bannerShow) override;
    void ShowVideoAds() override;
    void LoadVideoAds() override {}
    bool IsVideoAdsReady() override;
    bool IsInterstitialReady() override;
    bool IsInterstitialReadyFor(bool isOnFocus) override;
    void ShowInterstitial(bool isOnFocus) override;
    void CheckShowBanner() override;
    bool BannerIsShowing() override;
    bool IntersIsShowing() override;
    bool VideoIsShowing() override;
    void DestroyBanner() override;
    bool IsInitialized() override { return _initialized; }
    void HideBanner() override;
    void ShowBanner() override;
    void HideNativeBanner() override;
    void ShowNativeBanner() override;
    bool IsNativeReady() override;
    bool IsRemoteActive() override;
    void RequestNewAds() override;
    void ShowDebugger() override;
    void FillTestAdsId() override;
    void ShowId() override;
    std::string TypeName() const override { return "AdsInstanceAdmob"; }
    std::vector<std::pair<std::string, std::string>> DebugSlots() const override;
    std::string DebugOnScreen() const override { return _onScreen; }

    // Current ad unit ids (test ids, stored remote ids, by-level ids).
    virtual std::string BannerId();
    virtual std::string InterstitialId();
    virtual std::string VideoId();
    virtual std::string OpenId();
    virtual std::string NativeBannerId();

    void OnApplicationFocus(bool hasFocus) override;

    // Request procedures of the five slots.
    void RequestBanner();
    void RequestNativeBanner();
    void RequestInterstitial();
    void RequestOpenAds();
    void RequestRewardedAd();
    // App-open show; false when no app-open ad is held or it is showing.
    bool ShowOpenAds();

    // The backoff delay in seconds for failure counter `attempt`:
    // 2^clamp(attempt, 3, upper).
    static float RetryDelay(int attempt, int upper);

private:
    // Each format's request and state machine; they move the slot fields
    // above.
    friend class AdmobBannerSlot;
    friend class AdmobInterstitialSlot;
    friend class AdmobAppOpenSlot;
    friend class AdmobRewardedSlot;

    enum class Slot { Banner, Native, Interstitial, AppOpen, Rewarded };
    using Info = std::optional<admob::ResponseInfo>;

    // Work handed to the main thread; dropped when the adapter that owns
    // `alive` is gone by then.
    static void OnMain(const std::weak_ptr<bool>& alive, std::function<void()> work);
    void After(float seconds, std::function<void()> work);
    void Schedule(Slot slot, float seconds);
    engine::Routine Delayed(float seconds, std::function<void()> work);
    engine::Routine InitializationWait();
    void SetupSdk(bool dependencyReady);
    void OnSdkInitialized(const admob::InitializationStatus& adapterStatus);
    void Detail(const std::string& text, bool service = false) const;
    void LogAdmob(const std::string& event, int step, std::vector<kernel::LogParameter> parameters,
                  kernel::AdTypeLog adType);
    admob::IMobileAds& Sdk();
    std::string AdUnitId(const char* testId, std::unique_ptr<remote_config::PlayerPrefRemoteString>& stored,
                         remote_config::RemoteConfigKey key, const std::string& defaultId,
                         remote_config::RemoteConfigKey collectionKey);

    // Clicks and paid impressions of every slot, on the main thread.
    void HandlePaid(Slot slot, const admob::AdValue& value, Info info);
    void HandleClicked(Slot slot);
    // Parameters of the admob_ events, and the screen view after an ad.
    static kernel::LogParameter Source(const Info& info);
    static kernel::LogParameter ResponseId(const Info& info);
    static void PostLastScreen();

    // Shared steps of the full-screen slots.
    template <class Ad>
    static Info InfoOf(const std::weak_ptr<Ad>& weak) {
        auto ad = weak.lock();
        return ad ? ad->GetResponseInfo() : std::nullopt;
    }
    // Drops `held` when it is still the ad `weak` names.
    template <class Ad>
    static void DropIfCurrent(std::shared_ptr<Ad>& held, const std::weak_ptr<Ad>& weak) {
        if (held && held == weak.lock()) {
            held->Destroy();
            held.reset();
        }
    }
    // Destroys and drops `held`.
    template <class Ad>
    static void Drop(std::shared_ptr<Ad>& held) {
        if (held) held->Destroy();
        held.reset();
    }
    // One more failure of `slot`: drops its ad and schedules the retry; the delay.
    template <class Ad>
    float Backoff(Slot slot, int& attempt, int upper, std::shared_ptr<Ad>& held) {
        ++attempt;
        const float delay = RetryDelay(attempt, upper);
        Drop(held);
        Schedule(slot, delay);
        return delay;
    }
    // The SDK's answer to a new load request of `slot`, handed to `owner` on
    // the main thread; an answer to an older request is dropped.
    template <class Ad, class Owner>
    auto LoadAnswer(Slot slot, Owner& owner) {
        const uint64_t seq = ++requestSeq_[static_cast<int>(slot)];
        std::weak_ptr<bool> alive = alive_;
        return [this, &owner, alive, seq, slot](std::shared_ptr<Ad> ad, std::optional<admob::AdError> error) {
            if (!alive.lock()) return;
            OnMain(alive, [this, &owner, seq, slot, ad, error] {
                if (seq != requestSeq_[static_cast<int>(slot)]) {
                    if (ad) ad->Destroy();
                    return;
                }
                if (!ad || error) owner.HandleLoadFailed(error);
                else owner.HandleLoaded(ad);
            });
        };
    }
    // The checks before a full-screen request, with their log lines; false
    // when it is not sent. Offline counts as a failed load without an error;
    // the rewarded slot writes its line after that handling.
    enum class OfflineLine { Before, After };
    template <class Owner>
    bool MaySend(const std::string& id, AdsState& state, const char* noIdLine, const char* offlineLine,
                 OfflineLine when, Owner& owner) {
        if (id.empty()) {
            state = AdsState::Failed;
            kernel::UIDebugLog::Log(noIdLine, kernel::LogType::Ads);
            return false;
        }
        if (AdsAnalytics::IsInternetConnection()) return true;
        state = AdsState::Failed;
        if (when == OfflineLine::Before) Detail(offlineLine, true);
        owner.HandleLoadFailed(std::nullopt);
        if (when == OfflineLine::After) Detail(offlineLine, true);
        return false;
    }
    // The analytics event of a full-screen ad that failed to show.
    void LogOpenFail(const Info& info, int errorCode, kernel::AdTypeLog adType) {
        LogAdmob("admob_ad_open_fail", 11,
                 {Source(info), ResponseId(info), kernel::LogParameter("error_code", errorCode)}, adType);
    }
    // Clicks and paid impressions of a full-screen ad of `slot`.
    template <class Ad>
    void SubscribeClicksAndPaid(const std::shared_ptr<Ad>& ad, Slot slot) {
        std::weak_ptr<bool> alive = alive_;
        std::weak_ptr<Ad> weak = ad;
        ad->events.OnAdClicked = [this, alive, slot] {
            if (!alive.lock()) return;
            OnMain(alive, [this, slot] { HandleClicked(slot); });
        };
        ad->events.OnAdPaid = [this, alive, weak, slot](const admob::AdValue& value) {
            if (!alive.lock()) return;
            const Info i = InfoOf(weak);
            OnMain(alive, [=, this] { HandlePaid(slot, value, i); });
        };
    }

    std::shared_ptr<admob::IMobileAds> sdk_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    uint64_t requestSeq_[5] = {};  // a load answered after a newer request is dropped
    std::string _onScreen;         // developer view of the full-screen ad on screen
    bool initStarted_ = false;
    AdmobBannerSlot bannerSlot_{*this, AdmobBannerSlot::Kind::Banner};
    AdmobBannerSlot nativeSlot_{*this, AdmobBannerSlot::Kind::Native};
    AdmobInterstitialSlot interstitialSlot_{*this};
    AdmobAppOpenSlot appOpenSlot_{*this};
    AdmobRewardedSlot rewardedSlot_{*this};
};

}  // namespace ads
