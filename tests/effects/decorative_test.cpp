/*
 * Runs the small decorative components one at a time: alpha pulse, spin, texture cycling, button
 * press, spread and scale pulse. Each test sets the component's fields, lets frames or seconds
 * pass, and reads the resulting colour, rotation or scale. The waits are longer than the
 * configured durations where an end state is checked, and shorter where the motion must still be
 * under way.
 */
#include <gtest/gtest.h>

#include "effects/light_repeat.h"
#include "effects/on_click_canvas_button.h"
#include "effects/on_change_scale.h"
#include "effects/rotate_z.h"
#include "effects/texture_change.h"
#include "effects/ui_spread.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "support/headless_fixture.h"

namespace {

class Decorative : public testsupport::HeadlessTest {};

TEST_F(Decorative, LightPulseWithoutLoopStopsAtToAlpha) {
    engine::GameObject* o = Obj("light");
    // Kept inactive while the fields are set, so that the pulse cannot start with its default
    // values.
    o->SetActive(false);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    auto* lr = o->AddComponent<effects::LightRepeat>();
    lr->loop = false;
    lr->duration = 0.2f;
    lr->fromAlpha = 0.2f;
    lr->toAlpha = 0.9f;
    o->SetActive(true);
    Seconds(1);
    EXPECT_FLOAT_EQ(sr->color.a, 0.9f);
    EXPECT_FLOAT_EQ(lr->fromAlpha, 0.2f);  // no swap without a loop
}

TEST_F(Decorative, LoopingLightPulseSwapsItsAlphasAfterEachLeg) {
    engine::GameObject* o = Obj("light");
    o->SetActive(false);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    auto* lr = o->AddComponent<effects::LightRepeat>();
    lr->duration = 0.2f;
    // The wait keeps the second leg from starting before the check: the first leg ends at 0.2 s,
    // and at 0.5 s the pulse still rests at 0.9 with its two alphas already swapped.
    lr->waitDelay = 1;
    lr->fromAlpha = 0.2f;
    lr->toAlpha = 0.9f;
    o->SetActive(true);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(sr->color.a, 0.9f);
    EXPECT_FLOAT_EQ(lr->fromAlpha, 0.9f);
    EXPECT_FLOAT_EQ(lr->toAlpha, 0.2f);
}

TEST_F(Decorative, RotateZWithoutRandomDirectionAlwaysDecreasesZ) {
    auto* r = Obj("spin")->AddComponent<effects::RotateZ>();
    r->speed = 90;
    float last = r->transform().localEulerAngles().z;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        const float z = r->transform().localEulerAngles().z;
        EXPECT_LT(z, last);
        last = z;
    }
    // Ten frames of 1/60 s at 90 degrees a second make 15 degrees. The angle is expected to run
    // below zero and not to wrap to 345, which would also break the falling comparison above.
    EXPECT_NEAR(last, -15, 0.01f);
}

TEST_F(Decorative, TextureChangeCyclesOnTaps) {
    auto* tc = Obj("tex")->AddComponent<effects::TextureChange>();
    tc->_texture = {"a", "b", "c"};
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // Press and release each get a frame of their own, and the index moves one step for the
        // pair.
        rt().PointerDownScreen({10, 10});
        Frames(1);
        rt().PointerUpScreen({10, 10});
        Frames(1);
        seen.push_back(tc->i);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(tc->current, "b");
    // A negative index still lands in range: -5 + 1 = -4 wraps to 2, where the plain C++ remainder
    // would be -1.
    EXPECT_EQ(effects::TextureChange::NextIndex(-5, 3), 2);
}

TEST_F(Decorative, DoubleTapOnAPressEffectButtonRunsItsActionOnce) {
    engine::GameObject* b = Obj("button");
    auto* press = b->AddComponent<effects::OnClickCanvasButton>();
    int runs = 0;
    press->onClick = [&] { ++runs; };
    press->Click();
    Frames(1);
    // This click arrives while the first press is still running and must not queue a second
    // action.
    press->Click();
    EXPECT_EQ(runs, 0);  // the action waits for the zoom-out
    Seconds(0.5);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(press->running());
    EXPECT_EQ(b->transform().localScale(), (engine::Vec3{1, 1, 1}));
    press->Click();
    Seconds(0.5);
    EXPECT_EQ(runs, 2);
    // The app leaving during a press resets the button but keeps the action.
    press->Click();
    Frames(1);
    // The total of three shows that the action of the interrupted press is neither lost nor run
    // twice. Whether it runs inside this call or shortly after is left open.
    press->OnApplicationPause(true);
    EXPECT_FALSE(press->running());
    EXPECT_EQ(b->transform().localScale(), (engine::Vec3{1, 1, 1}));
    Seconds(0.5);
    EXPECT_EQ(runs, 3);
}

TEST_F(Decorative, SpreadGrowsAndFadesThenStops) {
    engine::GameObject* o = Obj("spread");
    auto* img = o->AddComponent<engine::UIImage>();
    auto* sp = o->AddComponent<effects::UISpread>();
    sp->Duration = 0.3f;
    sp->fromScale = 1;
    sp->toScale = 2;
    sp->fromOpacity = 1;
    sp->toOpacity = 0;
    Seconds(1);
    EXPECT_TRUE(sp->done());
    EXPECT_NEAR(o->transform().localScale().x, 2, 1e-4);
    EXPECT_NEAR(img->color.a, 0, 1e-4);
}

TEST_F(Decorative, ScalePulseEndsAtRest) {
    engine::GameObject* o = Obj("pulse");
    // A resting scale other than 1 shows that the pulse returns to the object's own scale.
    o->transform().SetLocalScale({2, 2, 2});
    auto* p = o->AddComponent<effects::OnChangeScale>();
    p->duration = 0.2f;
    p->OnChange();
    // Six frames are 0.1 s, halfway through the 0.2 s pulse, where the object must be larger than
    // at rest.
    Frames(6);
    EXPECT_GT(o->transform().localScale().x, 2);
    Seconds(1);
    EXPECT_FALSE(p->running());
    EXPECT_EQ(o->transform().localScale(), (engine::Vec3{2, 2, 2}));
}

}  // namespace
