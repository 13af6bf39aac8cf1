/*
 * Adds a text value to the threshold `key` inherited from KeyConditionBase.
 */
#pragma once
#include <string>

#include "sdk/remote_config/key_condition_base.h"

struct StringByCondition : KeyConditionBase {
    std::string value;
};
