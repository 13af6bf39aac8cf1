/*
 * Event object without data fields: creating it is enough, and nothing needs setting before it is
 * sent.
 */
#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// A cross-promotion was used.
class NorvaLogCrossPromotion : public BaseNorvaAnalyticLog {
public:
    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
