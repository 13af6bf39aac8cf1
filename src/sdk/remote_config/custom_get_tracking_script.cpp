/*
 * Copies the parameters in their order into a new list, leaving the input untouched and ignoring
 * the other arguments.
 */
#include "sdk/remote_config/custom_get_tracking_script.h"

std::vector<LogParameter> CustomGetTrackingScript::GetAdmobLog(int, const std::vector<LogParameter>& input,
                                                               AdTypeLog) {
    std::vector<LogParameter> out;
    out.reserve(input.size());
    for (const auto& p : input) out.push_back(p);
    return out;
}
