#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/norva_log_show_interstitial.h"
#include "sdk/analytics/norva_log_video_rewarded.h"
#include "sdk/kernel/log_parameter.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

// Builds the ads manager's event objects with the player's level and mode.
class NorvaLogCreator {
public:
    static NorvaLogShowInterstitial CreateDefaultLogInterstitial(const std::string& placement);
    static NorvaLogShowInterstitial CreateDefaultLogInterstitial(kernel::ParameterValue placement);
    // `extra` is copied field by field into the event's extra parameters.
    static NorvaLogVideoRewarded CreateDefaultLogRewarded(const std::string& placement,
                                                          const std::vector<kernel::LogParameter>& extra = {});
    static NorvaLogVideoRewarded CreateDefaultLogRewarded(kernel::ParameterValue placement);

    // Level and mode from the kernel's retriever (the stored user
    // properties when the kernel has not chosen one yet).
    static int CurrentLevel();
    static std::string CurrentMode();
};

}  // namespace Norva
