#pragma once
#include <cstdint>
#include <vector>

namespace sim {

// Two-sided p of Student's t statistic `t` with `df` degrees of freedom.
double TwoSidedTP(double t, double df);

// Two-sided p of the sign test when all `n` pairs differ the same way.
double AllSameSignP(int64_t n);

// Holm's step-down adjustment of a family of p-values, in their order.
// A NaN entry is no test: it stays NaN and does not count in the family.
std::vector<double> HolmAdjusted(const std::vector<double>& p);

// Tests in the family (the entries that are not NaN).
int FamilySize(const std::vector<double>& p);

}  // namespace sim
