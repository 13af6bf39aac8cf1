#include "sdk/analytics/norva_log_in_app_purchase_appflyer.h"

#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace Norva {

std::string NorvaLogInAppPurchaseAppflyer::EventName() const { return ToString(EventNameEnum::af_purchase); }

std::vector<std::pair<std::string, std::string>> NorvaLogInAppPurchaseAppflyer::GetParameters() {
    return {
        {ToString(ParameterEnumForAf::af_revenue), af_revenue},
        {ToString(ParameterEnumForAf::af_quantity), std::to_string(af_quantity)},
        {ToString(ParameterEnumForAf::af_content_type), af_content_type},
        {ToString(ParameterEnumForAf::af_content_id), af_content_id},
        {ToString(ParameterEnumForAf::af_order_id), af_order_id},
        {ToString(ParameterEnumForAf::af_receipt_id), af_receipt_id},
        {ToString(ParameterEnumForAf::af_currency), af_currency},
    };
}

}  // namespace Norva
