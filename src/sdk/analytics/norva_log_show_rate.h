#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// The rate popup was opened or answered.
class NorvaLogShowRate : public BaseNorvaAnalyticLog {
public:
    // What the player did; each has its own text.
    enum class RateAction { open = 0, star_0 = 1, rate_now = 2, other_star = 3, star_5 = 4, star_4 = 5, close = 6 };

    std::string open_by;  // "user" or "auto"
    RateAction action = RateAction::open;

    static std::string ActionText(RateAction action);

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
