/*
 * Drives the clear burst effect through the headless runtime and counts its particles from two
 * sides: the component's own active() figure and the visible sprites under its object. One test
 * follows single bursts from launch to the end of their life. The other fires a whole board of
 * bursts at once and checks that the sprite pool does not grow and that the game's random sequence
 * is left where it was.
 */
#include <gtest/gtest.h>

#include "effects/clear_burst.h"
#include "platform/engine/random.h"
#include "platform/engine/render.h"
#include "support/headless_fixture.h"

namespace {

class ClearBurstTest : public testsupport::HeadlessTest {
protected:
    effects::ClearBurst* Make() { return Obj("Burst")->AddComponent<effects::ClearBurst>(); }
    // Visible particle sprites under the burst's object.
    static int Shown(effects::ClearBurst* b) {
        int n = 0;
        b->gameObject()->ForEachDescendant([&](engine::GameObject& o) {
            if (o.activeSelf() && o.GetComponent<engine::SpriteRenderer>()) ++n;
        });
        return n;
    }
};

TEST_F(ClearBurstTest, ABurstFlashesAndSparksThenIsGone) {
    effects::ClearBurst* burst = Make();
    EXPECT_EQ(burst->active(), 0);
    EXPECT_EQ(Shown(burst), 0);
    struct Case {
        bool special;
        // A special clear shows one particle more than an ordinary one, on top of the same
        // sparksPerCell.
        int particles;
    } cases[] = {{false, 1 + burst->sparksPerCell}, {true, 2 + burst->sparksPerCell}};
    for (const Case& c : cases) {
        burst->Burst({3, 2, 0}, c.special);
        EXPECT_EQ(burst->active(), c.particles) << c.special;
        EXPECT_EQ(Shown(burst), c.particles);
        Frames(3);
        EXPECT_EQ(burst->active(), c.particles) << "still flying";
        Seconds(1.0);
        EXPECT_EQ(burst->active(), 0) << "every particle ends within its life";
        EXPECT_EQ(Shown(burst), 0);
    }
}

TEST_F(ClearBurstTest, ABoardFullOfClearsReusesTheSamePoolAndLeavesTheGameRandomAlone) {
    effects::ClearBurst* burst = Make();
    // Counted before the first burst, so the pool must already be complete once the component has
    // been added.
    const size_t made = burst->gameObject()->children().size();
    engine::Random::InitState(42);
    const uint64_t expected = [] {
        engine::Random::InitState(42);
        return engine::Random::NextU64();
    }();
    // Seeds again because working out the expected value has already drawn the first number of
    // this sequence.
    engine::Random::InitState(42);
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col) burst->Burst({static_cast<float>(col), static_cast<float>(row), 0}, true);
    Frames(2);
    EXPECT_EQ(burst->gameObject()->children().size(), made) << "no sprite is made after the start";
    // A hundred special clears ask for 100 * (2 + sparksPerCell) particles, yet the number alive
    // may not pass the pool's two limits together.
    EXPECT_LE(burst->active(), burst->flashCount + burst->sparkCount);
    EXPECT_EQ(engine::Random::NextU64(), expected) << "the decoration drew from the game's random source";
}

}  // namespace
