#pragma once
#include <optional>
#include <vector>

#include "sdk/remote_config/int_key_condition.h"

namespace remote_config {

// (level threshold, int) pairs in their given order; none until loaded.
struct IntByLevelCollection {
    std::optional<std::vector<IntKeyCondition>> data;
};

}  // namespace remote_config
