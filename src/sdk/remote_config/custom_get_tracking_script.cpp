/*
 * Copies the incoming parameters, in order, into a new list and ignores the step and ad type, so
 * without an override events keep their parameters.
 */
#include "sdk/remote_config/custom_get_tracking_script.h"

namespace remote_config {

std::vector<kernel::LogParameter> CustomGetTrackingScript::GetAdmobLog(int,
                                                                       const std::vector<kernel::LogParameter>& input,
                                                                       kernel::AdTypeLog) {
    std::vector<kernel::LogParameter> out;
    out.reserve(input.size());
    for (const auto& p : input) out.push_back(p);
    return out;
}

}  // namespace remote_config
