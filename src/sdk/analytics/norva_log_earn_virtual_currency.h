/*
 * Event object for earned currency; the caller fills in the fields, and each is sent under the
 * parameter key of the same name.
 */
#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// Virtual currency was earned.
class NorvaLogEarnVirtualCurrency : public BaseNorvaAnalyticLog {
public:
    std::string virtual_currency_name;
    float value = 0;
    std::string placement;
    std::string item_type;
    std::string item_id;

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
