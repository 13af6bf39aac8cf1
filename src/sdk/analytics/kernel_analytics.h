#pragma once
#include <string>
#include <vector>

#include "sdk/kernel/base_action.h"
#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/log_parameter.h"

namespace Norva {

// The kernel's analytics shortcuts: fixed combinations of analytics and
// attribution events (interstitial shown, rewarded video started, tutorial
// steps). Analytics goes through the front end, so it is dropped with its
// error line while the platform is not available.
class KernelAnalytics {
public:
    static void LogFirebase(kernel::EventNameEnum name);
    static void LogFirebase(kernel::EventNameEnum name, const std::vector<kernel::LogParameter>& parameters);
    static void LogAppFlyer(kernel::EventNameEnumForAf name);
    // Numeric and boolean parameters carry no text.
    static void LogAppFlyer(kernel::EventNameEnumForAf name, const std::vector<kernel::LogParameter>& parameters);

    // show_interstitial with the given parameters, then placement, level and
    // mode; attribution gets af_ad_view with the same list plus
    // af_adrev_ad_type = "show_interstitial", then show_interstitial.
    static void LogInterstitial(const std::string& placement);
    static void LogInterstitial(const std::string& placement, const std::vector<kernel::LogParameter>& parameters);
    // show_video with placement, to both (attribution adds
    // af_adrev_ad_type = "video").
    static void LogStartVideo(const std::string& placement);
    // show_video with placement, analytics only.
    static void LogShowVideo(const std::string& placement);
    // "start_tutorial_<index>", or "start_tutorial" for a negative index, to both.
    static void LogStartTutorial(int index);
    // "finish_tutorial_<index>", or "finish_tutorial" for a negative index,
    // to both; the end of the whole tutorial also raises TutorialFinished.
    static void LogFinishTutorial(int index);
    // The whole tutorial is over: the ads manager lets banners show.
    static inline kernel::BaseAction<> TutorialFinished;

    // Key -> text value of each parameter, in order.
    static std::vector<std::pair<std::string, std::string>> TextMap(
        const std::vector<kernel::LogParameter>& parameters);
};

}  // namespace Norva
