/*
 * Event object for opening the shop; the caller sets action before the parameters are collected.
 */
#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log.h"

namespace Norva {

// The shop was opened.
class NorvaLogClickShop : public BaseNorvaAnalyticLog {
public:
    std::string action;

    std::vector<LogParameter> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
