/*
 * Checks integer arithmetic that stops at the ends of its type instead of overflowing, at the
 * values where plain C++ operators would be undefined or wrap. The tests cover sums, products,
 * quotients, conversions and counters, mostly for int and in places for 64 bits.
 */
#include "platform/engine/saturating.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

using engine::Saturating;

TEST(Saturating, SumsAndDifferencesHoldAtTheEnds) {
    // Each row is used for both operations. In the row {0, INT_MIN} the difference would be
    // 2147483648, one more than INT_MAX, and in the last row -5 - INT_MAX falls four below
    // INT_MIN.
    const struct {
        int a, b, sum, difference;
    } cases[] = {
        {1, 2, 3, -1},
        {INT_MAX, 1, INT_MAX, INT_MAX - 1},
        {INT_MAX - 81, 1000000000, INT_MAX, INT_MAX - 81 - 1000000000},
        {INT_MIN, -1, INT_MIN, INT_MIN + 1},
        {INT_MIN, 1, INT_MIN + 1, INT_MIN},
        {0, INT_MIN, INT_MIN, INT_MAX},
        {-5, INT_MAX, INT_MAX - 5, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Saturating::Add(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Saturating::Sub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
    // No wider standard type is at hand for 64 bits, so overflow cannot be found there by
    // computing in a larger one.
    EXPECT_EQ(Saturating::Add<int64_t>(INT64_MAX, INT64_MAX), INT64_MAX);
    EXPECT_EQ(Saturating::Add<int64_t>(INT64_MIN, -7), INT64_MIN);
}

TEST(Saturating, ProductsHoldAtTheEndOfTheirSign) {
    // 46341 is the smallest number whose square, 2147488281, exceeds INT_MAX. The signs of the
    // factors choose the end.
    EXPECT_EQ(Saturating::Mul(46341, 46341), INT_MAX);
    EXPECT_EQ(Saturating::Mul(-46341, 46341), INT_MIN);
    EXPECT_EQ(Saturating::Mul(-46341, -46341), INT_MAX);
    EXPECT_EQ(Saturating::Mul(INT_MIN, -1), INT_MAX);
    EXPECT_EQ(Saturating::Mul(1000, -3), -3000);
}

TEST(Saturating, QuotientsCheckTheirDivisor) {
    EXPECT_EQ(Saturating::Div(7, 0), 0);
    // The third argument replaces the result 0 for a zero divisor.
    EXPECT_EQ(Saturating::Div(7, 0, -1), -1);
    // The true quotient is one above INT_MAX; the plain division is undefined and stops the
    // program on some processors.
    EXPECT_EQ(Saturating::Div(INT_MIN, -1), INT_MAX);
    // Rounds towards zero, as the built-in operator does: -3.5 becomes -3.
    EXPECT_EQ(Saturating::Div(-7, 2), -3);
    EXPECT_EQ(Saturating::Div<int64_t>(INT64_MIN, -1), INT64_MAX);
    EXPECT_EQ(Saturating::Mod(7, 0), 0);
    // The remainder is 0 in arithmetic, yet the plain operator is undefined for this pair.
    EXPECT_EQ(Saturating::Mod(INT_MIN, -1), 0);
    EXPECT_EQ(Saturating::Mod(9, 3), 0);
    EXPECT_EQ(Saturating::Mod(10, 3), 1);
}

TEST(Saturating, ConversionsKeepTheNearestEnd) {
    EXPECT_EQ(Saturating::Clamp<int>(int64_t{1} << 40), INT_MAX);
    EXPECT_EQ(Saturating::Clamp<int>(-(int64_t{1} << 40)), INT_MIN);
    EXPECT_EQ(Saturating::Clamp<int>(int64_t{-12}), -12);
    EXPECT_EQ(Saturating::Clamp<int>(UINT64_MAX), INT_MAX);
    // A plain conversion would wrap to the largest unsigned value.
    EXPECT_EQ(Saturating::Clamp<unsigned>(-1), 0u);

    EXPECT_EQ(Saturating::FromDouble<int>(1e300), INT_MAX);
    EXPECT_EQ(Saturating::FromDouble<int>(-1e300), INT_MIN);
    EXPECT_EQ(Saturating::FromDouble<int>(2147483647.0), INT_MAX);
    // NaN is near neither end, so the caller's second argument decides.
    EXPECT_EQ(Saturating::FromDouble<int>(std::nan(""), 5), 5);
    // The limit is about 9.223e18: this value lies above it, while the next one, 9.2e18, lies
    // below and must come through unchanged.
    EXPECT_EQ(Saturating::FromDouble<int64_t>(9.3e18), INT64_MAX);
    EXPECT_EQ(Saturating::FromDouble<int64_t>(9.2e15 * 1000.0), 9200000000000000000);
    EXPECT_EQ(Saturating::FromDouble<int64_t>(-2.5), -2);
}

TEST(Saturating, ANegativeCountIsNoneAndTheTopStays) {
    EXPECT_EQ(Saturating::Count(-1), 0);
    EXPECT_EQ(Saturating::Count(INT_MIN), 0);
    EXPECT_EQ(Saturating::Count(4), 4);
    // A negative count is taken as 0 before the step, so the result is 1 and not 0.
    EXPECT_EQ(Saturating::Increment(-1), 1);
    EXPECT_EQ(Saturating::Increment(INT_MIN), 1);
    EXPECT_EQ(Saturating::Increment(0), 1);
    EXPECT_EQ(Saturating::Increment(INT_MAX), INT_MAX);
}
