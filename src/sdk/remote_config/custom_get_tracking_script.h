#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "sdk/kernel/log_parameter.h"

enum class AdTypeLog;

// Hook through which a game adds parameters to the ad adapter's events. The
// base hands the input back unchanged.
class CustomGetTrackingScript : public engine::Component {
public:
    virtual std::vector<LogParameter> GetAdmobLog(int step, const std::vector<LogParameter>& input,
                                                  AdTypeLog adType);
};
