#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// A booster was used.
class NorvaLogUseBooster : public BaseNorvaAnalyticLog {
public:
    std::string name;
    std::string level;
    std::string mode;  // left out when empty

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
