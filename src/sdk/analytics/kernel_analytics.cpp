/*
 * Sends fixed groups of events to analytics, through FireBaseController, and to attribution,
 * through AnalyticsBridge. Analytics receives the parameter list as it is, while attribution
 * parameters first pass through TextMap, which reduces them to text pairs. The interstitial, video
 * and tutorial shortcuts send to analytics first and keep no state between calls. Finishing the
 * whole tutorial also notifies the TutorialFinished listeners.
 */
#include "sdk/analytics/kernel_analytics.h"

#include "platform/engine/log.h"
#include "sdk/analytics/norva_log_creator.h"
#include "sdk/kernel/parameter_enum.h"
#include "sdk/remote_config/analytics_bridge.h"
#include "sdk/remote_config/fire_base_controller.h"

namespace Norva {

// Gives one pair per parameter, repeated keys included. A parameter that is not a string keeps its
// key but gets empty text: key "a" with integer 5 and key "b" with text "shop" become ("a", "")
// and ("b", "shop").
std::vector<std::pair<std::string, std::string>> KernelAnalytics::TextMap(
    const std::vector<kernel::LogParameter>& parameters) {
    std::vector<std::pair<std::string, std::string>> map;
    map.reserve(parameters.size());
    for (const auto& p : parameters) {
        map.emplace_back(p.stringKey, p.type == kernel::ParamType::StringType ? p.stringValue : std::string());
    }
    return map;
}

void KernelAnalytics::LogFirebase(kernel::EventNameEnum name) { remote_config::FireBaseController::LogEvent(name); }

void KernelAnalytics::LogFirebase(kernel::EventNameEnum name, const std::vector<kernel::LogParameter>& parameters) {
    remote_config::FireBaseController::LogEvent(name, parameters);
}

void KernelAnalytics::LogAppFlyer(kernel::EventNameEnumForAf name) {
    remote_config::AnalyticsBridge::SendAppsFlyerEvent(ToString(name), {});
}

void KernelAnalytics::LogAppFlyer(kernel::EventNameEnumForAf name,
                                  const std::vector<kernel::LogParameter>& parameters) {
    remote_config::AnalyticsBridge::SendAppsFlyerEvent(ToString(name), TextMap(parameters));
}

void KernelAnalytics::LogInterstitial(const std::string& placement) { LogInterstitial(placement, {}); }

void KernelAnalytics::LogInterstitial(const std::string& placement,
                                      const std::vector<kernel::LogParameter>& parameters) {
    // Works on a copy because the caller's list is const. Nothing removes duplicates, so a caller
    // that passes its own placement sends that key twice.
    std::vector<kernel::LogParameter> list = parameters;
    list.emplace_back(kernel::ParameterEnum::placement, placement);
    list.emplace_back(kernel::ParameterEnum::level, Norva::NorvaLogCreator::CurrentLevel());
    list.emplace_back(kernel::ParameterEnum::mode, Norva::NorvaLogCreator::CurrentMode());
    remote_config::FireBaseController::LogEvent(kernel::EventNameEnum::show_interstitial, list);

    // Copied after the analytics event is sent, so af_adrev_ad_type reaches attribution only.
    std::vector<kernel::LogParameter> adView = list;
    adView.emplace_back(kernel::ParameterEnum::af_adrev_ad_type, ToString(kernel::EventNameEnum::show_interstitial));
    LogAppFlyer(kernel::EventNameEnumForAf::af_ad_view, adView);
    LogAppFlyer(kernel::EventNameEnumForAf::show_interstitial);
}

void KernelAnalytics::LogStartVideo(const std::string& placement) {
    remote_config::FireBaseController::LogEvent(kernel::EventNameEnum::show_video,
                                                {kernel::LogParameter(kernel::ParameterEnum::placement, placement)});
    LogAppFlyer(kernel::EventNameEnumForAf::show_video,
                {kernel::LogParameter(kernel::ParameterEnum::placement, placement),
                 kernel::LogParameter(kernel::ParameterEnum::af_adrev_ad_type, "video")});
}

// Sends the same analytics event as LogStartVideo, so calling both for one video counts show_video
// twice there.
void KernelAnalytics::LogShowVideo(const std::string& placement) {
    remote_config::FireBaseController::LogEvent(kernel::EventNameEnum::show_video,
                                                {kernel::LogParameter(kernel::ParameterEnum::placement, placement)});
}

void KernelAnalytics::LogStartTutorial(int index) {
    // Zero is a real step: 0 gives "start_tutorial_0", while -1 gives "start_tutorial".
    const std::string name = index >= 0 ? "start_tutorial_" + std::to_string(index) : std::string("start_tutorial");
    remote_config::FireBaseController::LogEvent(name);
    remote_config::AnalyticsBridge::SendAppsFlyerEvent(name, {});
}

void KernelAnalytics::LogFinishTutorial(int index) {
    const std::string name = index >= 0 ? "finish_tutorial_" + std::to_string(index) : std::string("finish_tutorial");
    remote_config::FireBaseController::LogEvent(name);
    remote_config::AnalyticsBridge::SendAppsFlyerEvent(name, {});
    // Listeners run after both events are sent. Finishing a single step, such as index 2, raises
    // nothing.
    if (index < 0) {
        // The whole tutorial is over: banners may show from now on.
        TutorialFinished.Invoke();
        engine::Log::Info("LogFinishTutorial");
    }
}

}  // namespace Norva
