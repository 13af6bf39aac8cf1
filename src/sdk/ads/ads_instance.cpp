/*
 * Holds what the ad adapters have in common: the notifications they raise, their index, and the
 * switch between the ordinary and the native banner. An adapter starts with notification objects
 * of its own, and SetupAction later swaps in the shared ones it is given. Showing and hiding are
 * left to the banner methods that SwitchNativeBanner calls.
 */
#include "sdk/ads/ads_instance.h"

#include "platform/engine/game_object.h"
#include "sdk/remote_config/remote_config_helper.h"
#include "sdk/remote_config/remote_config_key.h"

namespace ads {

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
    // Reached only by a value outside the enum; without a default case, compilers can warn when a
    // new state has no name.
    return "";
}

AdsInstance::AdsInstance()
    : InitializedEvent(std::make_shared<kernel::IntAction>()),
      VideoRewarded(std::make_shared<kernel::BaseAction<>>()),
      OnBannerShow(std::make_shared<kernel::BooleanAction>()),
      VideoLoaded(std::make_shared<kernel::BooleanAction>()) {}

bool AdsInstance::LoadNative() const {
    return remote_config::RemoteConfigHelper::GetValueBoolean(remote_config::RemoteConfigKey::load_native_ads);
}

void AdsInstance::SetupAction(int index, std::shared_ptr<kernel::IntAction> onInitialized,
                              std::shared_ptr<kernel::BooleanAction> onVideoAdsLoaded,
                              std::shared_ptr<kernel::BaseAction<>> onVideoAdsRewarded,
                              std::shared_ptr<kernel::BooleanAction> bannerShowed, bool bannerShow) {
    // A null argument keeps the adapter's own object, so the pointers stay usable. Listeners added
    // to a replaced object are not carried over.
    if (bannerShowed) OnBannerShow = std::move(bannerShowed);
    if (onVideoAdsLoaded) VideoLoaded = std::move(onVideoAdsLoaded);
    if (onInitialized) InitializedEvent = std::move(onInitialized);
    if (onVideoAdsRewarded) VideoRewarded = std::move(onVideoAdsRewarded);
    showBanner = bannerShow;
    _index = index;
}

// Returns true only if the banner really changed. An unready native banner is refused before
// anything is hidden, so the ordinary one stays up. In both directions isNative reads false while
// the hide and show calls run.
bool AdsInstance::SwitchNativeBanner(bool toNative) {
    if (isNative == toNative) return false;
    if (toNative) {
        if (!IsNativeReady()) return false;
        HideBanner();
        ShowNativeBanner();
        isNative = true;
        return true;
    }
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
    // Too short a source gives an empty string, not the whole: with a length of 6, "abcdefgh"
    // gives "cdefgh", "abcdef" gives itself and "abc" gives nothing.
    if (tailLength < 0 || source.empty() || source.size() < static_cast<size_t>(tailLength)) return {};
    return source.substr(source.size() - static_cast<size_t>(tailLength));
}

}  // namespace ads
