#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// What --power asks: the items needed to find a difference in one mean.
struct PowerRequest {
    std::string metric;  // a metric key; empty: the mode's default
    double difference = 0;
};

// Reads "D" or "METRIC=D" (D a positive number); nothing, with `error`
// set, otherwise.
std::optional<PowerRequest> ParsePower(const std::string& text, std::string& error);

// Items per configuration for 80 % power at 5 % (two-sided t) to find a
// difference `difference` in a mean. `sd` is the spread of the per-item
// differences when the design is paired (A and B on the same seeds), else
// of one configuration's items, both sides alike. Nothing without spread.
std::optional<int64_t> ItemsForPower(double sd, double difference, bool paired);

}  // namespace sim
