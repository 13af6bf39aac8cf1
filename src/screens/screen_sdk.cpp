#include "screens/screen_sdk.h"

#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/kernel.h"
#include "sdk/remote_config/fire_base_controller.h"

namespace screens {
namespace {
// Looked up at each use, as every SDK service is; absent in runs without SDK.
ads::AdsManager* Ads() { return kernel::Kernel::ResolveDirty<ads::AdsManager>(); }
}  // namespace

bool Brava_ScreenSdk::ShowInterstitial(const std::string& placement, bool isOnFocus, int level) {
    if (showInterstitial) return showInterstitial(placement, isOnFocus, level);
    ads::AdsManager* ads = Ads();
    return ads ? ads->ShowInterstitial(placement, isOnFocus, level) : false;
}
bool Brava_ScreenSdk::IsInterstitialAdsReady() {
    if (isInterstitialAdsReady) return isInterstitialAdsReady();
    ads::AdsManager* ads = Ads();
    return ads ? ads->IsInterstitialAdsReady() : false;
}
bool Brava_ScreenSdk::CheckToShowSmartMoreApp() { return checkToShowSmartMoreApp ? checkToShowSmartMoreApp() : false; }
void Brava_ScreenSdk::ShowSmartMoreApp() {
    if (showSmartMoreApp) showSmartMoreApp();
}
bool Brava_ScreenSdk::KernelLoaded() {
    if (kernelLoaded) return kernelLoaded();
    // Loaded, gave up waiting, or no SDK in this run at all.
    return kernelLoadedSeen_ || kernel::Kernel::IsReady() || kernel::Kernel::Services.empty();
}

void Brava_ScreenSdk::ListenKernelLoaded() {
    kernelLoadedSeen_ = false;
    // One-shot: raised once by the kernel, so the listener goes in early.
    kernel::Kernel::KernelLoaded.Action += [] { kernelLoadedSeen_ = true; };
}

// Through the analytics front end, which refuses (with its log line) until
// the Firebase dependencies are available.
void Brava_ScreenSdk::LogEvent(const std::string& name, std::vector<firebase::AnalyticsParameter> params) {
    if (params.empty())
        remote_config::FireBaseController::LogEvent(name);
    else
        remote_config::FireBaseController::LogEvent(name, params);
}
void Brava_ScreenSdk::LogEvent(const std::string& name, const std::string& param, const std::string& text) {
    remote_config::FireBaseController::LogEvent(name, param, text);
}
void Brava_ScreenSdk::LogEvent(const std::string& name, const std::string& param, int value) {
    remote_config::FireBaseController::LogEvent(name, param, value);
}
void Brava_ScreenSdk::LogEvent(const std::string& name, const std::string& param, double value) {
    remote_config::FireBaseController::LogEvent(name, firebase::AnalyticsParameter(param, value));
}

void Brava_ScreenSdk::Clear() {
    showInterstitial = {};
    isInterstitialAdsReady = {};
    checkToShowSmartMoreApp = {};
    showSmartMoreApp = {};
    kernelLoaded = {};
    kernelLoadedSeen_ = false;
}

}  // namespace screens
