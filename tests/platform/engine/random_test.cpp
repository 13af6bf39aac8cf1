/*
 * Checks the limits of the integer and float ranges and that equal seeds give equal values.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <set>

TEST(Random, IntRangeExcludesUpperFloatRangeIncludesBoth) {
    engine::Rng rng(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = rng.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // With 0, 1 and 2 all seen, no value is left out. The fixed seed keeps the outcome the same on
    // each run.
    EXPECT_EQ(seen.size(), 3u);
    // An empty range returns its bound.
    EXPECT_EQ(rng.Range(5, 5), 5);
}

TEST(Random, SameSeedSameSequence) {
    engine::Random::InitState(42);
    int a = engine::Random::Range(0, 1000000);
    engine::Random::InitState(42);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}
