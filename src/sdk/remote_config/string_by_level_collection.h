#pragma once
#include <optional>
#include <vector>

#include "sdk/remote_config/string_by_condition.h"

namespace remote_config {

// (level threshold, text) pairs in their given order; none until loaded.
struct StringByLevelCollection {
    std::optional<std::vector<StringByCondition>> data;
};

}  // namespace remote_config
