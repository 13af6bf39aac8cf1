/*
 * Event object for a purchase reported to attribution, filled in by the caller field by field.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/base_norva_analytic_log_appflyer.h"

namespace Norva {

// An in-app purchase, for attribution only.
class NorvaLogInAppPurchaseAppflyer : public BaseNorvaAnalyticLogAppflyer {
public:
    // Text, so the caller decides how the amount is formatted.
    std::string af_revenue;
    // Must be set by the caller; left alone, it is reported as "0".
    int af_quantity = 0;
    std::string af_content_type;
    std::string af_content_id;
    std::string af_order_id;
    std::string af_receipt_id;
    std::string af_currency;

    std::vector<std::pair<std::string, std::string>> GetParameters() override;
    std::string EventName() const override;
};

}  // namespace Norva
