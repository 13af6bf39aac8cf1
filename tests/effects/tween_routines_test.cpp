/*
 * Exercises the tween routines for scaling, moving, fading and shaking objects. The routines are
 * static functions, so a plain component on a separate object runs them while the tests step time
 * and inspect the target. The checks centre on the edges of a tween: the value shown before the
 * first frame, the exact end value, a single callback after it, and what happens when the target
 * goes inactive or time scale is zero.
 */
#include <gtest/gtest.h>

#include "effects/effect_controller.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"
#include "support/headless_fixture.h"

namespace {
using effects::Brava_EffectController;
using engine::Vec3;

// Has no behaviour of its own; it exists to own the running routines. As it sits on another object
// than the target, the target can be deactivated without taking the runner with it.
class Runner : public engine::Component {};

class TweenRoutines : public testsupport::HeadlessTest {
protected:
    // Creates the runner on first use and returns the same one afterwards. The pointer starts null
    // for each test, because GoogleTest builds a new fixture object every time.
    Runner* runner() {
        if (!runner_) runner_ = Obj("runner")->AddComponent<Runner>();
        return runner_;
    }
    Runner* runner_ = nullptr;
};

// The lower half is 8 * x^4 and the upper half mirrors it as 1 - 8 * (1 - x)^4. So 0.25 gives
// 0.03125, 0.75 gives 0.96875, and the values at x and 1 - x add up to 1.
TEST(QuartEaseInOut, FixedPointsAndSymmetry) {
    struct Case {
        float x, expected;
    } cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {0.25f, 8 * 0.25f * 0.25f * 0.25f * 0.25f}, {0.75f, 1 - 8 * 0.0039062f}};
    for (const Case& c : cases) EXPECT_NEAR(Brava_EffectController::quartEaseInOut(c.x), c.expected, 1e-4) << c.x;
    for (float x : {0.1f, 0.3f, 0.45f})
        EXPECT_NEAR(Brava_EffectController::quartEaseInOut(x) + Brava_EffectController::quartEaseInOut(1 - x), 1, 1e-5);
}

TEST_F(TweenRoutines, ScaleObjCallsBackOnceAfterReachingTarget) {
    engine::GameObject* o = Obj("o");
    int calls = 0;
    Vec3 scaleAtCall{};
    runner()->StartRoutine(Brava_EffectController::ScaleObj(&o->transform(), {2, 3, 1}, 0.3f, [&] {
        ++calls;
        // Read inside the callback to prove that the exact target is written before the caller is
        // told.
        scaleAtCall = o->transform().localScale();
    }));
    Frames(2);
    EXPECT_EQ(calls, 0);
    const Vec3 mid = o->transform().localScale();
    EXPECT_GT(mid.x, 1.0f);
    EXPECT_LT(mid.x, 2.0f);
    Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scaleAtCall, (Vec3{2, 3, 1}));
    EXPECT_EQ(o->transform().localScale(), (Vec3{2, 3, 1}));
}

TEST_F(TweenRoutines, MoveLocalObjOnAnObjectMadeInactiveSnapsAndCallsBack) {
    engine::GameObject* o = Obj("o");
    int calls = 0;
    runner()->StartRoutine(Brava_EffectController::MoveLocalObj(o, {10, 0, 0}, 5, [&] { ++calls; }));
    Frames(3);
    EXPECT_LT(o->transform().localPosition().x, 1.0f);
    // Deactivating the target cuts the five-second move short: by the next frame it is at its end
    // position and the callback has run, so a caller waiting on it is not left hanging.
    o->SetActive(false);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(o->transform().localPosition(), (Vec3{10, 0, 0}));
    // Runs past the original five seconds, when a second callback would show up.
    Seconds(6);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenRoutines, MoveLocalObjFirstFrameShowsTheStartValue) {
    engine::GameObject* o = Obj("o");
    o->transform().SetLocalPosition({1, 1, 0});
    runner()->StartRoutine(Brava_EffectController::MoveLocalObj(o, {5, 1, 0}, 1));
    // No frame has run since the start, so the object must not have jumped ahead or to the origin.
    EXPECT_EQ(o->transform().localPosition(), (Vec3{1, 1, 0}));
}

TEST_F(TweenRoutines, CanvasFadeRunsAtTimeScaleZeroAndMaterialFadeDoesNot) {
    engine::GameObject* ui = Obj("ui");
    auto* img = ui->AddComponent<engine::UIImage>();
    engine::GameObject* mesh = Obj("mesh");
    auto* mr = mesh->AddComponent<engine::MeshRenderer>();
    // Stopped before either fade starts, so the canvas fade can finish only on unscaled time. The
    // material fade writes its starting alpha of 0 and then holds until the scale returns to 1.
    engine::Time::SetTimeScale(0);
    runner()->StartRoutine(Brava_EffectController::FadeInCanvas(ui, 0.3f));
    runner()->StartRoutine(Brava_EffectController::FadeInObj(&mesh->transform(), 0.3f));
    Seconds(1);
    EXPECT_FLOAT_EQ(img->color.a, 1);
    EXPECT_FLOAT_EQ(mr->material->GetFloat("_alpha", -1), 0);
    engine::Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_FLOAT_EQ(mr->material->GetFloat("_alpha", -1), 1);
}

TEST_F(TweenRoutines, MaterialFadeChangesOnlyTheFadedObject) {
    auto shared = std::make_shared<engine::Material>();
    shared->SetFloat("_alpha", 1);
    engine::GameObject* a = Obj("a");
    engine::GameObject* b = Obj("b");
    auto* ra = a->AddComponent<engine::MeshRenderer>();
    auto* rb = b->AddComponent<engine::MeshRenderer>();
    ra->material = shared;
    rb->material = shared;
    runner()->StartRoutine(Brava_EffectController::FadeOutObj(&a->transform(), 0.2f));
    Seconds(0.5);
    // Both renderers began with the same material, so these two values can differ only if the fade
    // gave the first renderer a material of its own. That is why the material is read through the
    // renderer and not through shared.
    EXPECT_FLOAT_EQ(ra->material->GetFloat("_alpha", -1), 0);
    EXPECT_FLOAT_EQ(rb->material->GetFloat("_alpha", -1), 1);
    // A renderer without a material is left alone.
    engine::GameObject* c = Obj("c");
    c->AddComponent<engine::MeshRenderer>()->material = nullptr;
    // Nothing is expected afterwards; the check is that the routine gets through a null material
    // without crashing.
    runner()->StartRoutine(Brava_EffectController::FadeOutObj(&c->transform(), 0.2f));
    Seconds(0.5);
}

TEST_F(TweenRoutines, FadeOutSpriteDeactivatesAndMoveLocalSpecialKeepsXz) {
    engine::GameObject* s = Obj("s");
    auto* sr = s->AddComponent<engine::SpriteRenderer>();
    sr->color = {0.2f, 0.4f, 0.6f, 0.5f};
    engine::GameObject* m = Obj("m");
    // X and z are non-zero, so a move that reset them instead of changing y alone would be
    // noticed.
    m->transform().SetLocalPosition({3, 0, 7});
    runner()->StartRoutine(Brava_EffectController::FadeOutSpriteObj(s, 0.2f));
    runner()->StartRoutine(Brava_EffectController::MoveLocalSpecialObj(m, 4, 0.2f));
    Seconds(0.5);
    EXPECT_FALSE(s->activeSelf());
    EXPECT_FLOAT_EQ(sr->color.r, 0.2f);
    EXPECT_EQ(m->transform().localPosition(), (Vec3{3, 4, 7}));
}

TEST_F(TweenRoutines, ShakeReturnsToItsStartAndStaysInRange) {
    engine::GameObject* o = Obj("o");
    o->transform().SetPosition({1, 2, 0});
    // 0.5 bounds the offset on each axis and 0.3 is the duration: two frames in, the shake is
    // still running, and the half second after that outlasts it.
    runner()->StartRoutine(Brava_EffectController::StartShakeGO(o, 0.5f, 0.3f));
    Frames(2);
    const Vec3 p = o->transform().position();
    EXPECT_LE(std::abs(p.x - 1), 0.5f);
    EXPECT_LE(std::abs(p.y - 2), 0.5f);
    Seconds(0.5);
    EXPECT_EQ(o->transform().position(), (Vec3{1, 2, 0}));
    for (int i = 0; i < 50; ++i) {
        // A negative argument still means the range from -0.25 to 0.25. The draw is random, so it
        // is repeated to test both bounds.
        const float r = Brava_EffectController::RandomShakeRange(-0.25f);
        EXPECT_GE(r, -0.25f);
        EXPECT_LE(r, 0.25f);
    }
}

}  // namespace
