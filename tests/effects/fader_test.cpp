/*
 * Checks the panel and full-screen fades and the camera fit. The fade tests record state inside
 * the callbacks, since the moment of the call is what separates the plain variants from the Fix
 * ones and the state has changed again by the time the test looks. The camera tests compare the
 * orthographic size and camera height with the fit rule for several aspect ratios, then resize the
 * window and expect the fit to follow.
 */
#include <gtest/gtest.h>

#include "effects/fader_controller.h"
#include "effects/screen_controller.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"
#include "support/headless_fixture.h"

namespace {
using effects::Brava_FaderController;

// Builds a fader whose cover is a hidden, opaque black child image, plus a visible panel g1 and a
// hidden panel g2. Both durations are 0.2 s, which the waits in the tests are chosen to outlast.
class Fader : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::GameObject* root = Obj("fader");
        fader = root->AddComponent<Brava_FaderController>();
        engine::GameObject* cover = Obj("cover", root);
        fader->image = cover->AddComponent<engine::UIImage>();
        // The cover starts at alpha 1, so finding 0 after a fade proves that the fade wrote it.
        fader->image->color = {0, 0, 0, 1};
        cover->SetActive(false);
        fader->durationFade = 0.2f;
        fader->durationSwich = 0.2f;
        g1 = Obj("g1")->AddComponent<engine::PanelGroup>();
        g2 = Obj("g2")->AddComponent<engine::PanelGroup>();
        g2->gameObject()->SetActive(false);
    }
    Brava_FaderController* fader = nullptr;
    engine::PanelGroup* g1 = nullptr;
    engine::PanelGroup* g2 = nullptr;
};

TEST_F(Fader, FadeOutPanelIsHiddenWithAlphaOne) {
    for (bool fix : {false, true}) {
        g1->gameObject()->SetActive(true);
        int calls = 0;
        if (fix)
            fader->FadeOutPanelFix(g1, [&] { ++calls; });
        else
            fader->FadeOutPanel(g1, [&] { ++calls; });
        Seconds(0.5);
        EXPECT_FALSE(g1->gameObject()->activeSelf()) << fix;
        // The alpha goes back to 1 once the panel is hidden. Otherwise a later plain activation,
        // like the one at the top of this loop, would show an invisible panel.
        EXPECT_FLOAT_EQ(g1->alpha, 1) << fix;
        EXPECT_EQ(calls, 1) << fix;
    }
}

TEST_F(Fader, FullScreenFadeCompletesAtTimeScaleZeroButPanelFadesHold) {
    // With scaled time stopped, the full-screen fade must run on unscaled time, while the panel
    // fade started beside it has to wait.
    engine::Time::SetTimeScale(0);
    int covered = 0;
    float alphaAtCallback = -1;
    bool coverShownAtCallback = false;
    fader->Fade([&] {
        ++covered;
        // Captured at the moment of full cover, because the cover has faded out and been hidden
        // again before the checks below.
        alphaAtCallback = fader->image->color.a;
        coverShownAtCallback = fader->image->gameObject()->activeSelf();
    });
    fader->FadeInPanel(g2);
    Seconds(1);
    EXPECT_EQ(covered, 1);
    EXPECT_FLOAT_EQ(alphaAtCallback, 1);
    EXPECT_TRUE(coverShownAtCallback);
    EXPECT_FALSE(fader->image->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(fader->image->color.a, 0);
    EXPECT_FLOAT_EQ(fader->image->color.r, 0);  // colour kept
    EXPECT_TRUE(g2->gameObject()->activeSelf());
    // The panel has been activated and given its starting alpha, but no scaled time has passed to
    // raise it.
    EXPECT_FLOAT_EQ(g2->alpha, 0);
}

// The plain switch calls back at once, with group one still fully visible. The Fix version waits
// until group one has faded out and calls back in the frame that hides it.
TEST_F(Fader, CrossFadeFixCallsBackInTheFrameGroupOneIsHidden) {
    struct Case {
        bool fix;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        g1->gameObject()->SetActive(true);
        g2->gameObject()->SetActive(false);
        // -1 marks an event that has not happened yet, which also ends the loop below once the
        // panel is hidden.
        int callFrame = -1, hiddenFrame = -1;
        float g1AlphaAtCall = -1;
        auto cb = [&] {
            callFrame = static_cast<int>(engine::Time::frameCount());
            g1AlphaAtCall = g1->alpha;
        };
        if (c.fix)
            fader->SwichPanelFix(g1, g2, cb);
        else
            fader->SwichPanel(g1, g2, cb);
        // No frame has run since the switch was started, so this is still the frame of the call.
        const int startFrame = static_cast<int>(engine::Time::frameCount());
        // The limit of 40 frames, about 0.67 s, keeps a switch that never hides the panel from
        // looping for ever.
        for (int i = 0; i < 40 && hiddenFrame < 0; ++i) {
            Frames(1);
            if (!g1->gameObject()->activeSelf()) hiddenFrame = static_cast<int>(engine::Time::frameCount());
        }
        ASSERT_GE(hiddenFrame, 0);
        if (c.fix) {
            EXPECT_EQ(callFrame, hiddenFrame);
            // The alpha is near 0 here but 1 after the switch, so the callback comes before the
            // alpha is restored.
            EXPECT_LE(g1AlphaAtCall, 0.01f);
        } else {
            EXPECT_EQ(callFrame, startFrame);
            EXPECT_FLOAT_EQ(g1AlphaAtCall, 1);
        }
        EXPECT_FLOAT_EQ(g1->alpha, 1);
        EXPECT_FLOAT_EQ(g2->alpha, 1);
        EXPECT_TRUE(g2->gameObject()->activeSelf());
    }
}

TEST_F(Fader, FadeInPanelPlainCallsBackAtTheStart) {
    int calls = 0;
    float alphaAtCall = -1;
    fader->FadeInPanel(g2, [&] {
        ++calls;
        alphaAtCall = g2->alpha;
    });
    // The callback has already run when FadeInPanel returns, and it saw the panel at alpha 0.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(alphaAtCall, 0);
    EXPECT_TRUE(g2->gameObject()->activeSelf());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(g2->alpha, 1);
}

// The size is (distance + c) / (2 * aspect) + 0.3, but not less than the minimum. Aspect 0.5 gives
// 11 / 1 + 0.3 = 11.3; aspect 1 gives 5.8, which a minimum of 8 lifts to 8.
TEST(CameraFit, TallScreensGetMoreHeightAndNeverBelowTheMinimum) {
    using effects::Brava_ScreenController;
    struct Case {
        float aspect, min, expected;
    } cases[] = {
        {0.5f, 0, (1 + 10) / (2 * 0.5f) + 0.3f},
        {9.0f / 16.0f, 0, (1 + 10) / (2 * 0.5625f) + 0.3f},
        {1.0f, 0, 11 / 2.0f + 0.3f},
        {1.0f, 8, 8},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Brava_ScreenController::FitOrthographicSize(1, 10, c.aspect, c.min), c.expected, 1e-4) << c.aspect;
    EXPECT_GT(Brava_ScreenController::FitOrthographicSize(1, 10, 0.45f, 0),
              Brava_ScreenController::FitOrthographicSize(1, 10, 0.75f, 0));
}

TEST_F(Fader, FixMultiScreenWritesTheCamera) {
    auto* cam = Obj("cam")->AddComponent<engine::Camera>();
    auto* sc = Obj("screen")->AddComponent<effects::Brava_ScreenController>();
    sc->cam = cam;
    sc->distanceEdge = 1;
    // Low enough that the formula, not the minimum, decides the result.
    sc->orthographicSizeMin = 2;
    sc->myC = 10;
    sc->FixMultiScreen();
    EXPECT_NEAR(cam->orthographicSize, 11 / (2 * cam->aspect()) + 0.3f, 1e-4);
}

}  // namespace

namespace {
class ScreenFit : public testsupport::HeadlessTest {
protected:
    // The screen size is global and outlives the fixture, so it is set back for the tests that run
    // afterwards.
    void TearDown() override {
        engine::Screen::SetSize(540, 960);
        HeadlessTest::TearDown();
    }
};

// Window shapes and what the fit makes of them: the design's own shape keeps
// the rule's value and the scene's camera height, a wider window (which
// shows the design's frame, to the pixel) nearly so; a taller one shows
// more, three quarters of it above the board.
TEST_F(ScreenFit, EveryWindowShapeAndALiveResize) {
    auto* camObj = Obj("cam");
    camObj->transform().SetPosition({4.5f, 3.4f, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    auto* sc = Obj("screen")->AddComponent<effects::Brava_ScreenController>();
    sc->cam = cam;
    sc->distanceEdge = 1;
    sc->orthographicSizeMin = 8;
    sc->myC = 10;
    const float portrait = 11 / (2 * 0.5625f) + 0.3f;
    // For 540 x 1170 the size is about 12.217 against 10.078 for the design shape, so 2 * 2.139 =
    // 4.278 units more are visible. Raising the camera by a quarter of that, 1.069, puts three
    // quarters of the extra above and one quarter below.
    struct Case {
        int w, h;
        float size, cameraY;
    } cases[] = {
        {540, 960, portrait, 3.4f},
        {1080, 1920, portrait, 3.4f},
        {1280, 720, portrait, 3.4f},   // a frame of 405 x 720: the design's shape exactly
        {800, 600, 11 / (2 * (338.0f / 600)) + 0.3f, 3.4f},  // 338 x 600, a little wider: no raise
        {540, 1170, 11 / (2 * (540.0f / 1170)) + 0.3f, 3.4f + 0.25f * 2 * (11 / (2 * (540.0f / 1170)) + 0.3f - portrait)},
    };
    // Only the first fit is asked for; each later size must be picked up by the component within
    // one frame.
    bool first = true;
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        if (first) {
            sc->FixMultiScreen();
            first = false;
        } else {
            Frames(1);  // the window changed size: the fit follows by itself
        }
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(cam->transform().position().y, c.cameraY, 1e-3) << c.w << "x" << c.h;
    }
    EXPECT_FLOAT_EQ(effects::Brava_ScreenController::ShareRaise(-1, 0.75f), 0);
    EXPECT_FLOAT_EQ(effects::Brava_ScreenController::ShareRaise(4, 0.5f), 0);
    // The raise is extra * (share - 0.5): a centred camera already shows half of the extra above,
    // so a share of 1 moves it by 4 * 0.5 = 2. A negative extra gives no raise.
    EXPECT_FLOAT_EQ(effects::Brava_ScreenController::ShareRaise(4, 1.0f), 2);
}
}  // namespace
