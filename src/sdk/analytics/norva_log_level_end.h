#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// A level (here: a game) ends.
class NorvaLogLevelEnd : public BaseNorvaAnalyticLog {
public:
    std::string level;
    std::string mode;  // left out when empty
    int use_booster_count = 0;
    int play_time = 0;  // seconds
    int move_count = 0;
    int score = kUnsetInt;  // left out when unset
    int highest_score = kUnsetInt;  // left out when unset
    bool success = false;
    bool is_first_play = false;
    std::string lose_cause;  // sent only when success is false

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
