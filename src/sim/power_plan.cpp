/*
 * Reads a requested detectable difference from text and works out how many items a t test needs to
 * find it with 80 % power at the two-sided 5 % level. The count depends on t quantiles that
 * themselves depend on the count, so it is found by iteration.
 */
#include "sim/power_plan.h"

#include <charconv>
#include <cmath>

#include "sim/confidence.h"

namespace sim {
namespace {

// Student's t quantile from the normal one by the Cornish-Fisher series.
double TFromZ(double z, double df) {
    return z + (z * z * z + z) / (4 * df) + (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * df * df);
}

constexpr double kZ80 = 0.8416212335729143;  // one-sided 80 %
constexpr double kZ975 = 1.959963984540054;

}  // namespace

std::optional<PowerRequest> ParsePower(const std::string& text, std::string& error) {
    PowerRequest request;
    const size_t eq = text.find('=');
    const std::string number = eq == std::string::npos ? text : text.substr(eq + 1);
    if (eq != std::string::npos) request.metric = text.substr(0, eq);
    double d = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), d);
    // The end check refuses trailing text such as "5x", and isfinite refuses "inf" and "nan",
    // which from_chars accepts. "=5" fails for its empty metric name, while a plain "5" leaves the
    // metric at its default.
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || !std::isfinite(d) || d <= 0 ||
        (eq != std::string::npos && request.metric.empty())) {
        error = "--power needs D or METRIC=D with D a positive number, not \"" + text + "\"";
        return std::nullopt;
    }
    request.difference = d;
    return request;
}

std::optional<int64_t> ItemsForPower(double sd, double difference, bool paired) {
    // The negated comparisons also refuse NaN.
    if (!(sd > 0) || !(difference > 0) || !std::isfinite(sd / difference)) return std::nullopt;
    const double groups = paired ? 1 : 2;  // unpaired: both means carry their error
    const double ratio = sd / difference;
    // The normal answer, then t's heavier tails at that many items, until
    // the count stands still.
    double n = groups * std::pow((kZ975 + kZ80) * ratio, 2);
    for (int round = 0; round < 50; ++round) {
        // Held at 1 or more, since a large difference can bring the estimate down to a single
        // item.
        const double df = std::max(1.0, paired ? std::ceil(n) - 1 : 2 * std::ceil(n) - 2);
        // The series loses accuracy at few degrees of freedom, so the 95 % quantile is taken from
        // TQuantile95 there.
        const double alpha = df <= 20 ? TQuantile95(static_cast<int64_t>(df)) : TFromZ(kZ975, df);
        const double next = groups * std::pow((alpha + TFromZ(kZ80, df)) * ratio, 2);
        // With sd 10 and a paired difference of 5, the normal answer is 31.4, the next is 33.5 and
        // the one after 33.3; both of the last two round up to 34, so the loop ends.
        if (std::ceil(next) == std::ceil(n)) break;
        n = next;
    }
    // Checked before the cast, which would be undefined for a value beyond int64_t.
    if (n > 9e15) return std::nullopt;
    // At least 2, as a spread cannot be estimated from one item. For unpaired samples this is the
    // count on each side.
    return std::max<int64_t>(2, static_cast<int64_t>(std::ceil(n)));
}

}  // namespace sim
