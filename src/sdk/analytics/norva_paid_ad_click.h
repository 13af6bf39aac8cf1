#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"
#include "sdk/kernel/ad_type_log.h"

namespace Norva {

// The player clicked an ad.
class NorvaPaidAdClick : public BaseNorvaAnalyticLog {
public:
    kernel::AdTypeLog ad_format = kernel::AdTypeLog::undefined;  // sent by name
    std::string ad_placement;
    std::string fb_instance_id;

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
