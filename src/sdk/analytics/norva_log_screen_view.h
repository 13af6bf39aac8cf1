#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// A screen is shown; it is remembered as the last screen unless told otherwise.
class NorvaLogScreenView : public BaseNorvaAnalyticLog {
public:
    static constexpr const char* kLastScreenKey = "last_screen";
    static constexpr const char* kLastScreenClassKey = "last_screen_class";
    std::string screen_name;
    std::string screen_class;  // left out when empty
    bool saveLastScreen = true;  // store it as the last screen

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
