/*
 * Passes the ad code's questions and events on to the kernel, the remote-config controller and the
 * analytics classes. It keeps no state: each call reads or forwards at that moment, so an answer
 * can change from one call to the next. Calls that need the controller object look it up each time
 * and fall back to a harmless value when there is none.
 */
#include "sdk/ads/ads_analytics.h"

#include "sdk/analytics/kernel_analytics.h"
#include "sdk/analytics/norva_log_creator.h"
#include "sdk/kernel/kernel.h"
#include "sdk/remote_config/analytics_bridge.h"
#include "sdk/remote_config/fire_base_controller.h"

namespace ads {

bool AdsAnalytics::KernelIsReady() { return kernel::Kernel::IsReady(); }

bool AdsAnalytics::IsInternetConnection() { return kernel::Kernel::IsInternetConnection(); }

// `fn` may run before this returns or much later, so a caller must be ready for both and whatever
// `fn` captures has to live until then.
void AdsAnalytics::WhenKernelLoaded(std::function<void()> fn) {
    if (kernel::Kernel::IsReady()) {
        fn();
        return;
    }
    kernel::Kernel::KernelLoaded.Action += std::move(fn);
}

bool AdsAnalytics::DependencyStatusAvailable() { return remote_config::FireBaseController::DependencyStatusAvailable; }

// A plain read of the controller's flag that waits for nothing; code that needs the remote values
// has to ask again later if this is false.
bool AdsAnalytics::FireBaseRemoteReady() { return remote_config::FireBaseController::FireBaseRemoteReady; }

std::string AdsAnalytics::FirebaseInstanceId() {
    const remote_config::FireBaseController* fb = kernel::Kernel::ResolveDirty<remote_config::FireBaseController>();
    // An empty string means that no controller was found, or that its own id is still empty; the
    // two look alike to the caller.
    return fb ? fb->FirebaseInstanceId : std::string();
}

void AdsAnalytics::LogEvent(const std::string& name, const std::vector<kernel::LogParameter>& parameters) {
    remote_config::FireBaseController::LogEvent(name, parameters);
}

std::vector<kernel::LogParameter> AdsAnalytics::GetAdmobParameter(int step,
                                                                  const std::vector<kernel::LogParameter>& parameters,
                                                                  kernel::AdTypeLog adType) {
    const remote_config::FireBaseController* fb = kernel::Kernel::ResolveDirty<remote_config::FireBaseController>();
    // Without a controller the caller's parameters come back unchanged, so the event can still be
    // sent with what it had.
    return fb ? fb->GetAdmobParameter(step, parameters, adType) : parameters;
}

void AdsAnalytics::LogCrashException(const std::string& what) {
    remote_config::FireBaseController::LogCrashException(what);
}

void AdsAnalytics::LogInterstitial(const std::string& placement, const std::vector<kernel::LogParameter>& logs) {
    Norva::KernelAnalytics::LogInterstitial(placement, logs);
}

void AdsAnalytics::LogStartVideo(const std::string& placement) { Norva::KernelAnalytics::LogStartVideo(placement); }

void AdsAnalytics::SendAttribution(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
    remote_config::AnalyticsBridge::SendAppsFlyerEvent(name, values);
}

// Returned by value, so the caller owns the object and can hand it on, as the focus interstitial
// does when it passes one to ShowInterstitial.
Norva::NorvaLogShowInterstitial AdsAnalytics::CreateDefaultLogInterstitial(const std::string& placement) {
    return Norva::NorvaLogCreator::CreateDefaultLogInterstitial(placement);
}

Norva::NorvaLogVideoRewarded AdsAnalytics::CreateDefaultLogRewarded(const std::string& placement,
                                                                    const std::vector<kernel::LogParameter>& extra) {
    return Norva::NorvaLogCreator::CreateDefaultLogRewarded(placement, extra);
}

int AdsAnalytics::CurrentLevel() { return Norva::NorvaLogCreator::CurrentLevel(); }

std::string AdsAnalytics::CurrentMode() { return Norva::NorvaLogCreator::CurrentMode(); }

}  // namespace ads
