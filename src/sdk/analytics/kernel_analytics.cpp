#include "sdk/analytics/kernel_analytics.h"

#include "platform/engine/log.h"
#include "sdk/analytics/norva_log_creator.h"
#include "sdk/kernel/parameter_enum.h"
#include "sdk/remote_config/analytics_bridge.h"
#include "sdk/remote_config/fire_base_controller.h"

std::vector<std::pair<std::string, std::string>> KernelAnalytics::TextMap(const std::vector<LogParameter>& parameters) {
    std::vector<std::pair<std::string, std::string>> map;
    map.reserve(parameters.size());
    for (const auto& p : parameters) {
        map.emplace_back(p.stringKey, p.type == ParamType::StringType ? p.stringValue : std::string());
    }
    return map;
}

void KernelAnalytics::LogFirebase(EventNameEnum name) { FireBaseController::LogEvent(name); }

void KernelAnalytics::LogFirebase(EventNameEnum name, const std::vector<LogParameter>& parameters) {
    FireBaseController::LogEvent(name, parameters);
}

void KernelAnalytics::LogAppFlyer(EventNameEnumForAf name) { AnalyticsBridge::SendAppsFlyerEvent(ToString(name), {}); }

void KernelAnalytics::LogAppFlyer(EventNameEnumForAf name, const std::vector<LogParameter>& parameters) {
    AnalyticsBridge::SendAppsFlyerEvent(ToString(name), TextMap(parameters));
}

void KernelAnalytics::LogInterstitial(const std::string& placement) { LogInterstitial(placement, {}); }

void KernelAnalytics::LogInterstitial(const std::string& placement, const std::vector<LogParameter>& parameters) {
    std::vector<LogParameter> list = parameters;
    list.emplace_back(ParameterEnum::placement, placement);
    list.emplace_back(ParameterEnum::level, Norva::NorvaLogCreator::CurrentLevel());
    list.emplace_back(ParameterEnum::mode, Norva::NorvaLogCreator::CurrentMode());
    FireBaseController::LogEvent(EventNameEnum::show_interstitial, list);

    std::vector<LogParameter> adView = list;
    adView.emplace_back(ParameterEnum::af_adrev_ad_type, ToString(EventNameEnum::show_interstitial));
    LogAppFlyer(EventNameEnumForAf::af_ad_view, adView);
    LogAppFlyer(EventNameEnumForAf::show_interstitial);
}

void KernelAnalytics::LogStartVideo(const std::string& placement) {
    FireBaseController::LogEvent(EventNameEnum::show_video, {LogParameter(ParameterEnum::placement, placement)});
    LogAppFlyer(EventNameEnumForAf::show_video,
                {LogParameter(ParameterEnum::placement, placement), LogParameter(ParameterEnum::af_adrev_ad_type, "video")});
}

void KernelAnalytics::LogShowVideo(const std::string& placement) {
    FireBaseController::LogEvent(EventNameEnum::show_video, {LogParameter(ParameterEnum::placement, placement)});
}

void KernelAnalytics::LogStartTutorial(int index) {
    const std::string name = index >= 0 ? "start_tutorial_" + std::to_string(index) : std::string("start_tutorial");
    FireBaseController::LogEvent(name);
    AnalyticsBridge::SendAppsFlyerEvent(name, {});
}

void KernelAnalytics::LogFinishTutorial(int index) {
    const std::string name = index >= 0 ? "finish_tutorial_" + std::to_string(index) : std::string("finish_tutorial");
    FireBaseController::LogEvent(name);
    AnalyticsBridge::SendAppsFlyerEvent(name, {});
    if (index < 0) {
        // The whole tutorial is over: banners may show from now on.
        TutorialFinished.Invoke();
        engine::Log::Info("LogFinishTutorial");
    }
}
