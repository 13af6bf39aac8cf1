#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// A level (here: a game) begins.
class NorvaLogLevelStart : public BaseNorvaAnalyticLog {
public:
    std::string level;
    std::string mode;  // left out when empty
    bool setUserProperty = true;  // also set the "level" user property first

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
