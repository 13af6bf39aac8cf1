/*
 * Holds what ad adapters share: the events they raise, the switch between standard and native
 * banner, and text helpers for logs. An adapter starts with private events, so raising one before
 * wiring is harmless; SetupAction then swaps in the manager's.
 */
#include "sdk/ads/ads_instance.h"

#include "platform/engine/game_object.h"
#include "sdk/remote_config/remote_config_helper.h"
#include "sdk/remote_config/remote_config_key.h"

// Without a default label the compiler can warn when a new state is missing here.
const char* AdsInstance::StateName(AdsState state) {
    switch (state) {
        case AdsState::NotStart: return "NotStart";
        case AdsState::Requesting: return "Requesting";
        case AdsState::Failed: return "Failed";
        case AdsState::Loaded: return "Loaded";
        case AdsState::Showing: return "Showing";
        case AdsState::Closed: return "Closed";
        case AdsState::Hidden: return "Hidden";
    }
    return "";
}

AdsInstance::AdsInstance()
    : InitializedEvent(std::make_shared<IntAction>()),
      VideoRewarded(std::make_shared<BaseAction<>>()),
      OnBannerShow(std::make_shared<BooleanAction>()),
      VideoLoaded(std::make_shared<BooleanAction>()) {}

bool AdsInstance::LoadNative() const { return RemoteConfigHelper::GetValueBoolean(RemoteConfigKey::load_native_ads); }

void AdsInstance::SetupAction(int index, std::shared_ptr<IntAction> onInitialized,
                              std::shared_ptr<BooleanAction> onVideoAdsLoaded,
                              std::shared_ptr<BaseAction<>> onVideoAdsRewarded,
                              std::shared_ptr<BooleanAction> bannerShowed, bool bannerShow) {
    // A null argument keeps the adapter's own event, so none of the four pointers is emptied by
    // wiring.
    if (bannerShowed) OnBannerShow = std::move(bannerShowed);
    if (onVideoAdsLoaded) VideoLoaded = std::move(onVideoAdsLoaded);
    if (onInitialized) InitializedEvent = std::move(onInitialized);
    if (onVideoAdsRewarded) VideoRewarded = std::move(onVideoAdsRewarded);
    showBanner = bannerShow;
    _index = index;
}

bool AdsInstance::SwitchNativeBanner(bool toNative) {
    if (isNative == toNative) return false;
    if (toNative) {
        // Refused before anything is hidden, so the standard banner stays on screen when no native
        // one is ready.
        if (!IsNativeReady()) return false;
        HideBanner();
        ShowNativeBanner();
        isNative = true;
        return true;
    }
    // The way back has no readiness check: the standard banner is asked to show whatever its
    // state.
    isNative = false;
    HideNativeBanner();
    ShowBanner();
    return true;
}

std::string AdsInstance::ToString() const {
    const std::string name = gameObject() ? gameObject()->name() : std::string();
    return name + " (" + TypeName() + ")";
}

std::string AdsInstance::GetLast(const std::string& source, int tailLength) {
    // The length is checked before the subtraction, which would wrap around for a short text.
    // GetLast("abcdef", 3) gives "def", while a length of 7 gives an empty string.
    if (tailLength < 0 || source.empty() || source.size() < static_cast<size_t>(tailLength)) return {};
    return source.substr(source.size() - static_cast<size_t>(tailLength));
}
