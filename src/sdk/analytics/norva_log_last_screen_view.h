#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// The stored last screen is shown again (after a full-screen ad).
class NorvaLogLastScreenView : public BaseNorvaAnalyticLog {
public:
    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
