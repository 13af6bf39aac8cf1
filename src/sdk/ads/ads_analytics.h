#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sdk/analytics/norva_log_show_interstitial.h"
#include "sdk/analytics/norva_log_video_rewarded.h"
#include "sdk/kernel/ad_type_log.h"
#include "sdk/kernel/log_parameter.h"

namespace ads {

// The calls the ads layer makes into the kernel, the remote-config and
// analytics service and attribution, gathered in one place so the ad code
// reads as its rules and the wiring can be seen at a glance.
class AdsAnalytics {
public:
    // Kernel.
    static bool KernelIsReady();
    static bool IsInternetConnection();
    // Runs `fn` once the kernel has loaded (now when it already has).
    static void WhenKernelLoaded(std::function<void()> fn);

    // Remote-config and analytics service.
    static bool DependencyStatusAvailable();
    static bool FireBaseRemoteReady();
    static std::string FirebaseInstanceId();
    // An analytics event with front-end parameters, each sent as its Param.
    static void LogEvent(const std::string& name, const std::vector<kernel::LogParameter>& parameters);
    // The hook that may add parameters to the ad adapter's events.
    static std::vector<kernel::LogParameter> GetAdmobParameter(int step,
                                                               const std::vector<kernel::LogParameter>& parameters,
                                                               kernel::AdTypeLog adType);
    // A caught error for crash reporting.
    static void LogCrashException(const std::string& what);

    // Kernel shortcuts: show_interstitial with the caller's parameters, then
    // placement, level and mode, and the attribution events af_ad_view and
    // show_interstitial.
    static void LogInterstitial(const std::string& placement, const std::vector<kernel::LogParameter>& logs);
    // show_video with placement, and the same to attribution with
    // af_adrev_ad_type = "video".
    static void LogStartVideo(const std::string& placement);
    // An attribution event with a text map.
    static void SendAttribution(const std::string& name,
                                const std::vector<std::pair<std::string, std::string>>& values);

    // Event objects with level and mode from the kernel's retriever.
    static Norva::NorvaLogShowInterstitial CreateDefaultLogInterstitial(const std::string& placement);
    static Norva::NorvaLogVideoRewarded CreateDefaultLogRewarded(const std::string& placement,
                                                                 const std::vector<kernel::LogParameter>& extra);
    static int CurrentLevel();
    static std::string CurrentMode();
};

}  // namespace ads
