#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "sdk/kernel/ad_type_log.h"
#include "sdk/kernel/log_parameter.h"

namespace remote_config {

// Hook through which a game adds parameters to the ad adapter's events. The
// base hands the input back unchanged.
class CustomGetTrackingScript : public engine::Component {
public:
    virtual std::vector<kernel::LogParameter> GetAdmobLog(int step, const std::vector<kernel::LogParameter>& input,
                                                          kernel::AdTypeLog adType);
};

}  // namespace remote_config
