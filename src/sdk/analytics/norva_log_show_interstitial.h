#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// An interstitial ad is shown.
class NorvaLogShowInterstitial : public BaseNorvaAnalyticLog {
public:
    std::string placement;
    int level = kUnsetInt;  // left out when unset
    std::string mode;  // left out when empty

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
