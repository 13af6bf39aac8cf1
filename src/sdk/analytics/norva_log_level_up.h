#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// The player reached a new level.
class NorvaLogLevelUp : public BaseNorvaAnalyticLog {
public:
    std::string level;
    std::string character;  // left out when empty

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
