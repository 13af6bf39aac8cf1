/*
 * Tries to show an interstitial when the app regains focus. Losing focus only stores the time;
 * gaining it runs a chain of checks in which the first refusal ends the attempt, and the show
 * follows a tenth of a second later. The times are kept in the manager, and a long enough absence
 * clears the loaded ads instead of showing one.
 */
#include "sdk/ads/ads_focus_interstitial.h"

#include <string>

#include "platform/engine/time.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/kernel.h"
#include "sdk/kernel/ui_debug_log.h"
#include "sdk/remote_config/remote_config_helper.h"

namespace ads {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
double Now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

void AdsFocusInterstitial::OnPause(bool pauseStatus) {
    kernel::UIDebugLog::Log(std::string("OnApplicationPause:pauseStatus=") + TrueFalse(pauseStatus),
                            kernel::LogType::Service);
    // Written on pause and on resume alike, whatever pauseStatus says.
    manager_._applicationOutTime = Now();
}

void AdsFocusInterstitial::OnFocus(bool hasFocus) {
    kernel::UIDebugLog::Log(std::string("OnApplicationFocus:hasFocus=") + TrueFalse(hasFocus),
                            kernel::LogType::Service);
    if (!hasFocus) {
        manager_._lastOutFocusTime = Now();
        return;
    }
    // This exit comes before the other checks and, unlike them, leaves no refusal line in the log.
    if (!manager_.Initialized()) return;

    // The whole time away, in seconds.
    if (AdsAnalytics::FireBaseRemoteReady() && manager_._lastOutFocusTime) {
        // The stored time is empty until focus has been lost once, hence the test above. With a
        // limit of 300 seconds, 301 away clears the ads, while exactly 300 goes on to the next
        // checks.
        const double away = Now() - *manager_._lastOutFocusTime;
        if (static_cast<double>(remote_config::RemoteConfigHelper::GetValueInt(
                remote_config::RemoteConfigKey::seconds_to_dispose_ads)) < away) {
            // The manager registered in the kernel is preferred, and this object's own manager
            // serves when none is registered.
            AdsManager* registered = kernel::Kernel::ResolveDirty<AdsManager>();
            (registered ? registered : &manager_)->ClearAds();
            kernel::UIDebugLog::Log("Show inters fail :Dispose all ads", kernel::LogType::Ads);
            return;
        }
    }
    if (!AdsAnalytics::KernelIsReady()) {
        kernel::UIDebugLog::Log("Show inters fail : Kernel not ready", kernel::LogType::Ads);
        return;
    }
    if (engine::Time::time() < 10) {
        kernel::UIDebugLog::Log("Show inters fail : Time too soon < 10s", kernel::LogType::Ads);
        return;
    }
    if (!manager_.OnApplicationFocusValid()) {
        kernel::UIDebugLog::Log("Show inters fail : OnApplicationFocusValid is False", kernel::LogType::Ads);
        return;
    }
    // From 1000 to 2900 is 1900 seconds, so the show is refused; storing the present time lets the
    // next focus be measured afresh.
    if (Now() - manager_._applicationOutTime > 1800) {
        kernel::UIDebugLog::Log("Show inters fail : _applicationOutTime too long", kernel::LogType::Ads);
        manager_._applicationOutTime = Now();
        return;
    }
    manager_.StartRoutine(manager_.Delayed(0.1f, [this] { Show(); }));
}

void AdsFocusInterstitial::Show() {
    Norva::NorvaLogShowInterstitial log = AdsAnalytics::CreateDefaultLogInterstitial("on_focus");
    // The hook is called only when the show was refused and someone has set it.
    if (!manager_.ShowInterstitial(log, true, manager_.inFocusIntersLevelCondition) &&
        AdsManager::OnInterstitialAdsNotShow)
        AdsManager::OnInterstitialAdsNotShow(true);
    // Cleared after the attempt, so the attempt itself is still blocked.
    if (AdsManager::AppLeaving) manager_.StartRoutine(manager_.Delayed(10, [] { AdsManager::AppLeaving = false; }));
    // Each guard is lowered only if it was up, this one after 3 seconds and AppLeaving after 10.
    if (AdsManager::BannerOpened) manager_.StartRoutine(manager_.Delayed(3, [] { AdsManager::BannerOpened = false; }));
}

}  // namespace ads
