/*
 * Supplies the purchase event for attribution. Its parameters are plain text pairs, not
 * LogParameter records.
 */
#include "sdk/analytics/norva_log_in_app_purchase_appflyer.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogInAppPurchaseAppflyer::EventName() const { return ToString(kernel::EventNameEnum::af_purchase); }

std::vector<std::pair<std::string, std::string>> NorvaLogInAppPurchaseAppflyer::GetParameters() {
    // All seven pairs are present even when a field is empty. Only the quantity is converted, so 2
    // becomes "2"; the revenue is passed on exactly as the caller wrote it.
    return {
        {ToString(kernel::ParameterEnumForAf::af_revenue), af_revenue},
        {ToString(kernel::ParameterEnumForAf::af_quantity), std::to_string(af_quantity)},
        {ToString(kernel::ParameterEnumForAf::af_content_type), af_content_type},
        {ToString(kernel::ParameterEnumForAf::af_content_id), af_content_id},
        {ToString(kernel::ParameterEnumForAf::af_order_id), af_order_id},
        {ToString(kernel::ParameterEnumForAf::af_receipt_id), af_receipt_id},
        {ToString(kernel::ParameterEnumForAf::af_currency), af_currency},
    };
}

}  // namespace Norva
