#pragma once
#include "sdk/remote_config/key_condition_base.h"

namespace remote_config {

struct IntKeyCondition : KeyConditionBase {
    int value = 0;
};

}  // namespace remote_config
