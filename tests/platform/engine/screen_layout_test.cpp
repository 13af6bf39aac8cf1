/*
 * Checks how a window size is turned into a portrait frame with a banner band at its start, and
 * that cameras and canvases then work inside that frame. The first test feeds window sizes
 * straight to Fit and compares the rectangles it returns. The second sets the static Screen size,
 * builds a small scene and reads the same frame back through a camera and a canvas rectangle.
 */
#include "platform/engine/screen_layout.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "support/headless_fixture.h"

namespace {
using engine::ScreenLayout;

// One window size and the layout expected for it, in pixels. For 1280 x 720 the width is 720 * 540
// / 960 = 405, the left margin 437.5 is expected as 437, and the band 405 * 0.15 = 60.75 as 61.
struct Shape {
    int w, h;
    float frameX, frameWidth, frameHeight, extra, band;
};

// The design is 540 x 960; the band is 54 / 360 of the frame's width.
const Shape kShapes[] = {
    {540, 960, 0, 540, 960, 0, 81},       {1080, 1920, 0, 1080, 1920, 0, 162}, {540, 1170, 0, 540, 1170, 210, 81},
    {1280, 720, 437, 405, 720, 0, 61},    {1920, 1080, 656, 608, 1080, 0, 91}, {800, 600, 231, 338, 600, 0, 51},
};

TEST(ScreenLayout, EveryShapeGetsTheDesignWholeAndTheBannerItsOwnBand) {
    for (const Shape& s : kShapes) {
        const ScreenLayout l = ScreenLayout::Fit(s.w, s.h);
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        EXPECT_FLOAT_EQ(l.frame.x, s.frameX);
        EXPECT_FLOAT_EQ(l.frame.y, 0);
        EXPECT_FLOAT_EQ(l.frame.width, s.frameWidth);
        EXPECT_FLOAT_EQ(l.frame.height, s.frameHeight);
        // Only a window taller than the design has extra height: 540 x 1170 gives 1170 - 960 =
        // 210, while wide windows give 0.
        EXPECT_NEAR(l.extraHeight, s.extra, 0.01f);
        // Centred: the margins left and right differ by a pixel at most.
        EXPECT_LE(std::abs((s.w - l.frame.x - l.frame.width) - l.frame.x), 1.0f);
        EXPECT_FLOAT_EQ(l.bannerBand.height, s.band);
        EXPECT_FLOAT_EQ(l.bannerBand.y, l.frame.y);
        EXPECT_FLOAT_EQ(l.playArea.y, l.bannerBand.y + l.bannerBand.height);
        EXPECT_FLOAT_EQ(l.playArea.y + l.playArea.height, l.frame.y + l.frame.height);
        // Never wider than the design: a panel sized by the width stays whole.
        EXPECT_LE(l.frame.width / l.frame.height, 540.0f / 960.0f + 1e-3f);
    }
}

class ScreenLayoutScene : public testsupport::HeadlessTest {};

TEST_F(ScreenLayoutScene, CameraAndCanvasMapToTheFrame) {
    engine::Screen::SetSize(1280, 720);
    auto* camObj = Obj("cam");
    auto* cam = camObj->AddComponent<engine::Camera>();
    // Half the visible height, so 720 pixels show 20 units and one unit is 36 pixels.
    cam->orthographicSize = 10;
    camObj->transform().SetPosition({0, 0, -10});
    EXPECT_FLOAT_EQ(cam->aspect(), 405.0f / 720.0f);
    // The camera's centre is the frame's centre, not the window's edge.
    const engine::Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 437 + 405 / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, 360);
    const engine::Vec3 back = cam->ScreenToWorldPoint({centre.x + 36, centre.y, 0});
    EXPECT_NEAR(back.x, 1.0f, 1e-4f);  // 720 px for 20 units
    auto* canvas = Obj("canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* corner = Obj("corner", canvas);
    auto* rt = corner->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    // The canvas is 1080 units wide whatever the window, so this width must fill the frame: 405
    // pixels, a scale of 0.375.
    rt->sizeDelta = {1080, 100};
    const engine::Rect r = rt->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 437);
    EXPECT_FLOAT_EQ(r.width, 405);
    // The size is static and outlives this test's objects. The checks above are EXPECTs, which
    // don't return early, so this line is reached even when one fails.
    engine::Screen::SetSize(540, 960);
}

}  // namespace
