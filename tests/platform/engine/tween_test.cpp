/*
 * Drives tweens through simulated time and checks the values, callbacks and active count they
 * leave behind. Each test starts tweens on objects from the headless fixture, advances the clock
 * with Seconds or Frames, then reads the animated property. The tween list and the time scale are
 * reached through static calls, so they are shared by the objects in a test.
 */
#include <gtest/gtest.h>

#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui.h"
#include "support/headless_fixture.h"

class TweenTest : public testsupport::HeadlessTest {};

TEST_F(TweenTest, ScaleReachesTargetAndCallsBackOnce) {
    auto* o = Obj("o");
    int done = 0;
    engine::Tweens::Scale(o->transform(), {2, 2, 2}, 0.5f).SetEase(engine::Ease::Linear).OnComplete([&] { ++done; });
    // Half of the 0.5 seconds, so a linear scale from 1 to 2 stands at 1.5.
    Seconds(0.25);
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 0.02f);
    // Runs well past the end. The scale must then equal the target exactly, without overshoot, and
    // the finished tween must have left the active list.
    Seconds(1);
    EXPECT_EQ(o->transform().localScale(), engine::Vec3(2, 2, 2));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, YoyoLoopsReturnAndEndlessLoopsNeverComplete) {
    auto* o = Obj("o");
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    int done = 0, steps = 0;
    // Each direction counts as one loop: alpha goes from 1 to 0 in the first second and back to 1
    // in the next, and OnComplete runs once after both.
    engine::Tweens::Fade(*sr, 0, 1).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo).OnComplete([&] { ++done; });
    Seconds(1);
    EXPECT_NEAR(sr->color.a, 0, 0.02f);
    Seconds(1.05);
    EXPECT_NEAR(sr->color.a, 1, 1e-5);
    EXPECT_EQ(done, 1);

    auto h = engine::Tweens::Scale(o->transform(), {3, 3, 3}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // Ten legs of 0.5 seconds take 5 seconds; the extra 0.01 carries the clock past the tenth
    // boundary without reaching an eleventh.
    Seconds(5.01);
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(h.IsActive());
    h.Kill();
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ScaledTweenFreezesAtTimeScaleZeroButIndependentOneRuns) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    engine::Tweens::MoveLocal(a->transform(), {10, 0, 0}, 1).SetEase(engine::Ease::Linear);
    // SetUpdate(true) makes this tween follow unscaled time, so it finishes while the other stays
    // at its start.
    engine::Tweens::MoveLocal(b->transform(), {10, 0, 0}, 1).SetEase(engine::Ease::Linear).SetUpdate(true);
    engine::Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(a->transform().localPosition().x, 0);
    EXPECT_EQ(b->transform().localPosition().x, 10);
}

TEST_F(TweenTest, DelayedCallIgnoresTimeScaleByDefault) {
    int called = 0, scaledCalled = 0;
    engine::Time::SetTimeScale(0);
    engine::Tweens::DelayedCall(0.5f, [&] { ++called; });
    engine::Tweens::DelayedCall(0.5f, [&] { ++scaledCalled; }, false);
    // The checks sit 0.05 seconds either side of the 0.5 second delay, at 0.45 and 0.55.
    Seconds(0.45);
    EXPECT_EQ(called, 0);
    Seconds(0.1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(scaledCalled, 0);
    engine::Time::SetTimeScale(1);
    Seconds(0.6);
    EXPECT_EQ(scaledCalled, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToEndAndDestroyKills) {
    auto* o = Obj("o");
    int done = 0;
    auto h = engine::Tweens::Scale(o->transform(), {4, 4, 4}, 1).OnComplete([&] { ++done; });
    // With true, Kill applies the end value and runs OnComplete at once, with no time advanced.
    h.Kill(true);
    EXPECT_EQ(o->transform().localScale().x, 4);
    EXPECT_EQ(done, 1);
    auto* g = Obj("g");
    auto* panel = g->AddComponent<engine::PanelGroup>();
    engine::Tweens::Fade(*panel, 0, 1);
    engine::GameObject::Destroy(g);
    // Gives the engine frames in which to carry out the destruction; the panel's one-second fade
    // must go with its object rather than run on.
    Frames(2);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}
