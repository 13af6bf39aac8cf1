/*
 * Declares the event for a finished tutorial; the caller sets its one field before the parameters
 * are built.
 */
#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// A tutorial was completed.
class NorvaLogTutorialComplete : public BaseNorvaAnalyticLog {
public:
    std::string placement;

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
