#include "screens/screen_sdk.h"

#include "sdk/analytics/analytics_bridge.h"

namespace screens {

bool Brava_ScreenSdk::ShowInterstitial(const std::string& placement, bool isOnFocus, int level) {
    return showInterstitial ? showInterstitial(placement, isOnFocus, level) : false;
}
bool Brava_ScreenSdk::IsInterstitialAdsReady() { return isInterstitialAdsReady ? isInterstitialAdsReady() : false; }
bool Brava_ScreenSdk::CheckToShowSmartMoreApp() { return checkToShowSmartMoreApp ? checkToShowSmartMoreApp() : false; }
void Brava_ScreenSdk::ShowSmartMoreApp() {
    if (showSmartMoreApp) showSmartMoreApp();
}
bool Brava_ScreenSdk::KernelLoaded() { return kernelLoaded ? kernelLoaded() : true; }

void Brava_ScreenSdk::LogEvent(const std::string& name, std::vector<firebase::AnalyticsParameter> params) {
    AnalyticsBridge::LogEvent(name, params);
}
void Brava_ScreenSdk::LogEvent(const std::string& name, const std::string& param, const std::string& text) {
    LogEvent(name, {firebase::AnalyticsParameter(param, text)});
}
void Brava_ScreenSdk::LogEvent(const std::string& name, const std::string& param, int value) {
    LogEvent(name, {firebase::AnalyticsParameter(param, value)});
}
void Brava_ScreenSdk::LogEvent(const std::string& name, const std::string& param, double value) {
    LogEvent(name, {firebase::AnalyticsParameter(param, value)});
}

void Brava_ScreenSdk::Clear() {
    showInterstitial = {};
    isInterstitialAdsReady = {};
    checkToShowSmartMoreApp = {};
    showSmartMoreApp = {};
    kernelLoaded = {};
}

}  // namespace screens
