/*
 * Drives simulated pointer, key and address input through the headless runtime and checks what
 * reaches buttons, colliders and the Input queries. A test queues pointer events and then runs
 * frames, since the effects are seen only once frames have passed. The fixture builds one camera
 * and one canvas with a button, whose clicks add up in a counter over the whole test.
 */
#include <gtest/gtest.h>

#include "platform/engine/input.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "support/headless_fixture.h"

namespace {
// Tells a release from a tap: OnMouseUp also arrives when the pointer was let go elsewhere,
// OnMouseUpAsButton only when it was let go over the object.
class TapCounter : public engine::Component {
public:
    int downs = 0, ups = 0, taps = 0, drags = 0;
    void OnMouseDown() override { ++downs; }
    void OnMouseDrag() override { ++drags; }
    void OnMouseUp() override { ++ups; }
    void OnMouseUpAsButton() override { ++taps; }
};

class InputTest : public testsupport::HeadlessTest {
protected:
    // The base class is set up first, because the objects below are created in the scene it
    // prepares.
    void SetUp() override {
        HeadlessTest::SetUp();
        auto* camObj = Obj("camera");
        camObj->transform().SetLocalPosition({0, 0, -10});
        cam = camObj->AddComponent<engine::Camera>();
        cam->orthographicSize = 5;
        auto* canvasObj = Obj("canvas");
        canvas = canvasObj->AddComponent<engine::Canvas>();
        auto* btnObj = Obj("button", canvasObj);
        auto* rt = btnObj->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {200, 100};
        rt->anchoredPosition = {0, -600};
        btnObj->AddComponent<engine::UIImage>();
        button = btnObj->AddComponent<engine::UIButton>();
        button->AddListener([this] { ++clicks; });
    }
    engine::Camera* cam = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::UIButton* button = nullptr;
    int clicks = 0;
};
}  // namespace

TEST_F(InputTest, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    const engine::Rect r = button->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vec2 c = r.Center();
    rt().PointerDownScreen(c);
    rt().PointerUpScreen(c);
    // A press and a release queued together are spread over two frames, so one frame would not yet
    // complete the click.
    Frames(2);
    EXPECT_EQ(clicks, 1);
    rt().PointerDownScreen(c);
    // The edge lies half a width from the centre, so a full width to the right is clearly outside.
    rt().PointerUpScreen({c.x + r.width, c.y});
    Frames(2);
    // The counter is not reset between the steps, so staying at 1 means that no further click
    // came.
    EXPECT_EQ(clicks, 1) << "released outside";
    button->gameObject()->SetActive(false);
    rt().PointerDownScreen(c);
    rt().PointerUpScreen(c);
    Frames(2);
    EXPECT_EQ(clicks, 1) << "hidden";
}

TEST_F(InputTest, PanelGroupControlsRaycastsAndInteraction) {
    auto* group = canvas->gameObject()->AddComponent<engine::PanelGroup>();
    const engine::Vec2 c = button->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    // Not interactable still means present: the click is swallowed, but the raycast keeps hitting
    // the button, so it goes on covering what lies behind it.
    group->interactable = false;
    rt().PointerDownScreen(c);
    rt().PointerUpScreen(c);
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(engine::Input::RaycastUI(c), nullptr);
    // With raycasts off as well, the point hits no UI at all, and input there is free for what
    // lies below.
    group->blocksRaycasts = false;
    EXPECT_EQ(engine::Input::RaycastUI(c), nullptr);
}

TEST_F(InputTest, ColliderTapAndCoverByUI) {
    auto* o = Obj("piece");
    o->transform().SetLocalPosition({1, 1, 0});
    o->AddComponent<engine::BoxCollider2D>();
    auto* counter = o->AddComponent<TapCounter>();
    rt().PointerDownWorld({1.2f, 0.9f, 0});
    Frames(1);
    rt().PointerMoveWorld({1.3f, 1, 0});
    Frames(2);
    rt().PointerUpWorld();
    Frames(1);
    EXPECT_EQ(counter->downs, 1);
    // There was a single move but two frames with the button held, so drags follow frames and not
    // moves.
    EXPECT_EQ(counter->drags, 2);
    EXPECT_EQ(counter->ups, 1);
    EXPECT_EQ(counter->taps, 1);
    // Released away from it: an up but no tap.
    rt().PointerDownWorld({1, 1, 0});
    Frames(1);
    // The move and the release fall into the same frame. The point of release, three units off on
    // both axes, decides that this is no tap.
    rt().PointerMoveWorld({4, 4, 0});
    rt().PointerUpWorld();
    Frames(1);
    EXPECT_EQ(counter->ups, 2);
    EXPECT_EQ(counter->taps, 1);
    // Screen to world and back agree.
    engine::Vec3 s = cam->WorldToScreenPoint({1, 1, 0});
    engine::Vec3 w = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(w.x, 1, 1e-4);
    EXPECT_NEAR(w.y, 1, 1e-4);
}

// A tap shorter than a frame must not be lost. The press shows in the first frame and the release
// is held back to the second, and each is visible for one frame only.
TEST_F(InputTest, PressAndReleaseInOneFrameStillMakeTwoEdges) {
    rt().PointerDownScreen({10, 10});
    rt().PointerUpScreen({10, 10});
    Frames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown());
    EXPECT_FALSE(engine::Input::GetMouseButtonUp());
    Frames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp());
    Frames(1);
    EXPECT_FALSE(engine::Input::GetMouseButtonUp());
    rt().BackKey();
    Frames(1);
    EXPECT_TRUE(engine::Input::GetBackKeyDown());
}

#include "platform/engine/application.h"
#include "platform/engine/log.h"

TEST_F(InputTest, OnlyWebAndStoreAddressesAreOpened) {
    // The upper-case entry shows that the scheme is compared without regard to case.
    const char* allowed[] = {"https://play.google.com/store/apps/details?id=x", "http://example.org", "market://details?id=a.b",
                             "HTTPS://EXAMPLE.ORG"};
    // Besides foreign schemes this holds addresses with an accepted scheme that still must fail:
    // one without a host, and ones containing a space or a line break.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "ftp://x", "", "http://",
                             "intent://x", "https://x\n--flag"};
    for (const char* u : allowed) engine::Application::OpenURL(u);
    for (const char* u : refused) engine::Application::OpenURL(u);
    auto opened = rt().app().TakeOpened();
    EXPECT_EQ(opened.size(), std::size(allowed));
    int refusals = 0;
    // The comparison adds 1 or 0, so unrelated log lines do not disturb the count. Each refused
    // address has to leave one such line.
    for (auto& line : engine::Log::Drain()) refusals += line.text.find("refused to open") != std::string::npos;
    EXPECT_EQ(refusals, static_cast<int>(std::size(refused)));
}
