#include "sdk/ads/ads_analytics.h"

#include "sdk/analytics/kernel_analytics.h"
#include "sdk/analytics/norva_log_creator.h"
#include "sdk/kernel/kernel.h"
#include "sdk/remote_config/analytics_bridge.h"
#include "sdk/remote_config/fire_base_controller.h"

bool AdsAnalytics::KernelIsReady() { return Kernel::IsReady(); }

bool AdsAnalytics::IsInternetConnection() { return Kernel::IsInternetConnection(); }

void AdsAnalytics::WhenKernelLoaded(std::function<void()> fn) {
    if (Kernel::IsReady()) {
        fn();
        return;
    }
    Kernel::KernelLoaded.Action += std::move(fn);
}

bool AdsAnalytics::DependencyStatusAvailable() { return FireBaseController::DependencyStatusAvailable; }

bool AdsAnalytics::FireBaseRemoteReady() { return FireBaseController::FireBaseRemoteReady; }

std::string AdsAnalytics::FirebaseInstanceId() {
    const FireBaseController* fb = Kernel::ResolveDirty<FireBaseController>();
    return fb ? fb->FirebaseInstanceId : std::string();
}

void AdsAnalytics::LogEvent(const std::string& name, const std::vector<LogParameter>& parameters) {
    FireBaseController::LogEvent(name, parameters);
}

std::vector<LogParameter> AdsAnalytics::GetAdmobParameter(int step, const std::vector<LogParameter>& parameters,
                                                          AdTypeLog adType) {
    const FireBaseController* fb = Kernel::ResolveDirty<FireBaseController>();
    return fb ? fb->GetAdmobParameter(step, parameters, adType) : parameters;
}

void AdsAnalytics::LogCrashException(const std::string& what) { FireBaseController::LogCrashException(what); }

void AdsAnalytics::LogInterstitial(const std::string& placement, const std::vector<LogParameter>& logs) {
    KernelAnalytics::LogInterstitial(placement, logs);
}

void AdsAnalytics::LogStartVideo(const std::string& placement) { KernelAnalytics::LogStartVideo(placement); }

void AdsAnalytics::SendAttribution(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
    AnalyticsBridge::SendAppsFlyerEvent(name, values);
}

Norva::NorvaLogShowInterstitial AdsAnalytics::CreateDefaultLogInterstitial(const std::string& placement) {
    return Norva::NorvaLogCreator::CreateDefaultLogInterstitial(placement);
}

Norva::NorvaLogVideoRewarded AdsAnalytics::CreateDefaultLogRewarded(const std::string& placement,
                                                                    const std::vector<LogParameter>& extra) {
    return Norva::NorvaLogCreator::CreateDefaultLogRewarded(placement, extra);
}

int AdsAnalytics::CurrentLevel() { return Norva::NorvaLogCreator::CurrentLevel(); }

std::string AdsAnalytics::CurrentMode() { return Norva::NorvaLogCreator::CurrentMode(); }
