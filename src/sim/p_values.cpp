/*
 * Supplies p-values for the t and sign tests and adjusts a family of them for multiple testing.
 * The t tail goes through the regularised incomplete beta function, which is evaluated by a
 * continued fraction. NaN stands for "no test" throughout: it passes through the adjustment
 * unchanged and is left out of the family's size.
 */
#include "sim/p_values.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

// Continued fraction of the incomplete beta function (modified Lentz).
double BetaFraction(double a, double b, double x) {
    constexpr double kTiny = 1e-300;
    const double qab = a + b, qap = a + 1, qam = a - 1;
    double c = 1, d = 1 - qab * x / qap;
    // Near-zero denominators are replaced by a tiny number, so the recurrence can go on without
    // dividing by zero.
    d = 1 / (std::fabs(d) < kTiny ? kTiny : d);
    double h = d;
    // Each round applies two terms of the fraction, the even and then the odd one, and stops when
    // the last factor is 1 to within 1e-15 or after 300 rounds.
    for (int m = 1; m <= 300; ++m) {
        const double m2 = 2.0 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 + aa * d;
        d = 1 / (std::fabs(d) < kTiny ? kTiny : d);
        c = 1 + aa / c;
        c = std::fabs(c) < kTiny ? kTiny : c;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 + aa * d;
        d = 1 / (std::fabs(d) < kTiny ? kTiny : d);
        c = 1 + aa / c;
        c = std::fabs(c) < kTiny ? kTiny : c;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1) < 1e-15) break;
    }
    return h;
}

// The regularised incomplete beta function I_x(a, b).
double RegularisedBeta(double a, double b, double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    // Worked out in logarithms because the gamma functions overflow for large a or b.
    const double front =
        std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
    // The fraction converges fast on the side below the mean.
    if (x < (a + 1) / (a + b + 2)) return front * BetaFraction(a, b, x) / a;
    // Uses the symmetry I_x(a, b) = 1 - I_(1-x)(b, a). The front factor is unchanged by that swap,
    // so it is shared.
    return 1 - front * BetaFraction(b, a, 1 - x) / b;
}

}  // namespace

double TwoSidedTP(double t, double df) {
    // Written as !(df > 0) so that a NaN df is refused as well.
    if (std::isnan(t) || !(df > 0)) return std::nan("");
    if (std::isinf(t)) return 0;
    // At t = 0 the argument is 1 and p is 1; as t grows it falls towards 0, and p with it.
    return std::clamp(RegularisedBeta(df / 2, 0.5, df / (df + t * t)), 0.0, 1.0);
}

double AllSameSignP(int64_t n) {
    // 2 * 0.5^n, which reaches 1 at one pair.
    if (n < 1) return 1;
    // Six pairs give 2^-5 = 0.03125. The cap keeps the cast to int in range, and the power has
    // long since underflowed to 0 by then.
    return std::min(1.0, std::ldexp(1.0, 1 - static_cast<int>(std::min<int64_t>(n, 4000))));
}

std::vector<double> HolmAdjusted(const std::vector<double>& p) {
    std::vector<size_t> order;
    for (size_t i = 0; i < p.size(); ++i) {
        if (!std::isnan(p[i])) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return p[x] < p[y]; });
    std::vector<double> adjusted(p.size(), std::nan(""));
    const double m = static_cast<double>(order.size());
    double running = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        // Each step may only raise the p-values after it.
        running = std::max(running, std::min(1.0, (m - static_cast<double>(k)) * p[order[k]]));
        adjusted[order[k]] = running;
    }
    return adjusted;
}

int FamilySize(const std::vector<double>& p) {
    return static_cast<int>(std::count_if(p.begin(), p.end(), [](double v) { return !std::isnan(v); }));
}

}  // namespace sim
