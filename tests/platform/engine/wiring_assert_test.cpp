#include "platform/engine/wiring_assert.h"

#include <gtest/gtest.h>

namespace {

struct Grid {};

// A component as the scene builder wires it: the grid must be set first.
struct NeedsGrid {
    Grid* grid = nullptr;
    int Use() {
        BP_ASSERT(grid, "NeedsGrid needs its grid set by the scene builder");
        return 1;
    }
};

TEST(WiringAssertDeathTest, MissingReferenceStopsWithWhatWasForgotten) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    NeedsGrid forgotten;
    EXPECT_DEATH(forgotten.Use(), "assertion failed: NeedsGrid needs its grid set by the scene builder \\[grid, ");
}

TEST(WiringAssertDeathTest, StaysOnInEveryBuildType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The suite runs in RelWithDebInfo too, where NDEBUG is defined.
    EXPECT_DEATH(BP_ASSERT(1 + 1 == 3, "arithmetic is broken"),
                 "arithmetic is broken \\[1 \\+ 1 == 3, .*wiring_assert_test\\.cpp:[0-9]+\\]");
}

TEST(WiringAssert, HeldReferencePassesThrough) {
    Grid grid;
    NeedsGrid wired{&grid};
    EXPECT_EQ(wired.Use(), 1);
}

}  // namespace
