#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// The app was opened from an icon shortcut.
class NorvaLogClickIconShortcut : public BaseNorvaAnalyticLog {
public:
    std::string shortcut;

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
