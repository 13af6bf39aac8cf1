#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// Time spent somewhere in the app.
class NorvaLogSpentTime : public BaseNorvaAnalyticLog {
public:
    std::string placement;
    int64_t time_msec = 0;  // milliseconds

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
