/*
 * Pairs a text value with the condition fields inherited from KeyConditionBase.
 */
#pragma once
#include <string>

#include "sdk/remote_config/key_condition_base.h"

namespace remote_config {

struct StringByCondition : KeyConditionBase {
    std::string value;
};

}  // namespace remote_config
