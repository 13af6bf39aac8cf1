#pragma once
#include <optional>
#include <vector>

namespace remote_config {

// The value for a level: walking the entries in order, each entry whose
// threshold is not above the level replaces the result; the walk stops at
// the first threshold above the level. No entries: the default.
template <class Entry, class Value>
Value ValueForLevel(const std::optional<std::vector<Entry>>& data, int level, Value defaultValue) {
    if (!data || data->empty()) return defaultValue;
    Value result = defaultValue;
    for (const auto& entry : *data) {
        if (level < entry.key) break;
        result = entry.value;
    }
    return result;
}

}  // namespace remote_config
