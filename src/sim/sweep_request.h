#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sim {

// One remote key and the values a sweep gives it, in order.
struct SweepRequest {
    std::string key;
    std::vector<std::string> values;  // remote texts
    std::vector<double> numbers;      // the same as numbers, for the plot's axis (index when not numeric)
    size_t baseline = 0;              // the value the others are compared with
};

// Reads "KEY=V1,V2,..." or "KEY=FROM:TO:STEP" (TO included when the steps
// land on it; at most 200 values). Nothing, with `error` set, when the text
// is neither; the key and values are checked by the caller.
std::optional<SweepRequest> ParseSweep(const std::string& text, std::string& error);

// Makes `value` the baseline, adding it to the values (in numeric order
// when they are all numbers, else first) when it is not one of them.
void SetBaseline(SweepRequest& sweep, const std::string& value);

}  // namespace sim
