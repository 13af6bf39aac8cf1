/*
 * Pairs a level threshold with the int that applies from it.
 */
#pragma once
#include "sdk/remote_config/key_condition_base.h"

struct IntKeyCondition : KeyConditionBase {
    int value = 0;
};
