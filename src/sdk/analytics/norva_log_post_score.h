#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// A score was posted.
class NorvaLogPostScore : public BaseNorvaAnalyticLog {
public:
    int score = 0;
    std::string level;
    std::string mode;  // left out when empty

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
