/*
 * Pins down the order in which components receive their callbacks, and how scenes and transforms
 * behave across frames. Recorder components append the name of each callback to one shared list,
 * which the tests compare with the expected sequence. Whether something happens inside a call or
 * only in the next frame is part of what is checked, so the places where frames are run must not
 * be moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "support/headless_fixture.h"

namespace {
// One list for all recorders, so calls of different objects keep their order relative to each
// other. It outlives the single test, hence the clearing in SetUp.
std::vector<std::string> g_calls;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override { g_calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }
    // The flag is folded into the name, so that both directions can be told apart in the list.
    void OnApplicationPause(bool p) override { g_calls.push_back(tag_ + (p ? ".Pause" : ".Resume")); }
    void OnApplicationFocus(bool f) override { g_calls.push_back(tag_ + (f ? ".Focus" : ".Blur")); }

private:
    std::string tag_;
};

class LifecycleTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        g_calls.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, OrderFromCreationToDestruction) {
    auto* o = Obj("a");
    o->AddComponent<Recorder>("a");
    Frames(2);
    o->SetActive(false);
    Frames(1);
    o->SetActive(true);
    // Destruction waits for the coming frame: the object still gets one Update and LateUpdate
    // before OnDisable and OnDestroy.
    engine::GameObject::Destroy(o);
    Frames(1);
    // The first frame brings Start, Update and LateUpdate, the second only the last two. Switching
    // off adds OnDisable, and the frame spent inactive adds nothing. Switching on again gives
    // OnEnable without a second Awake or Start.
    const std::vector<std::string> expected = {
        "a.Awake",  "a.OnEnable", "a.Start",     "a.Update",     "a.LateUpdate", "a.Update",
        "a.LateUpdate", "a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    auto* parent = Obj("p");
    parent->SetActive(false);
    auto* child = Obj("c", parent);
    child->AddComponent<Recorder>("c");
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    // Checked before any frame is run: waking happens inside SetActive on the parent, while Start
    // waits for the frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_calls.back(), "c.LateUpdate");
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdates) {
    auto* o = Obj("a");
    auto* r = o->AddComponent<Recorder>("a");
    r->SetEnabled(false);
    Frames(2);
    // Start is missing as well, because the component was disabled before its first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveComponents) {
    Obj("a")->AddComponent<Recorder>("a");
    auto* off = Obj("b");
    off->AddComponent<Recorder>("b");
    off->SetActive(false);
    // Drops the calls made while setting up, including those of b going inactive.
    g_calls.clear();
    rt().Background();
    rt().Foreground();
    // The way back mirrors the way out: pause then blur, focus then resume. The inactive b hears
    // nothing.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Pause", "a.Blur", "a.Focus", "a.Resume"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndHoldsActivation) {
    engine::SceneManager::Register("Loading", [] { engine::GameObject::Create("loader"); });
    engine::SceneManager::Register("Main", [] { engine::GameObject::Create("board"); });
    engine::SceneManager::LoadScene("Loading");
    auto* kernel = Obj("kernel");
    engine::GameObject::DontDestroyOnLoad(kernel);
    auto op = engine::SceneManager::LoadSceneAsync("Main");
    // Holds the new scene back: ten frames later the progress still stands at 0.9 and the old
    // scene's loader is alive. Releasing the flag lets the next frame swap the scenes.
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(engine::GameObject::Find("loader"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine::GameObject::Find("loader"), nullptr);
    EXPECT_NE(engine::GameObject::Find("board"), nullptr);
    // Compares pointers, so the same object must have survived, not a new one with the same name.
    EXPECT_EQ(engine::GameObject::Find("kernel"), kernel);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main");
}

TEST_F(LifecycleTest, WorldTransformFollowsParent) {
    auto* p = Obj("p");
    p->transform().SetLocalPosition({2, 3, 0});
    p->transform().SetLocalScale({2, 2, 1});
    auto* c = Obj("c", p);
    c->transform().SetLocalPosition({1, 1, 0});
    // Scale first, then offset: 1 * 2 + 2 = 4 and 1 * 2 + 3 = 5.
    EXPECT_EQ(c->transform().position(), engine::Vec3(4, 5, 0));
    c->transform().SetPosition({0, 0, 0});
    // The inverse path: (0 - 2) / 2 = -1 and (0 - 3) / 2 = -1.5.
    EXPECT_EQ(c->transform().localPosition(), engine::Vec3(-1, -1.5f, 0));
    p->transform().SetLocalEulerAngles({0, 0, 90});
    engine::Vec3 w = c->transform().position();
    // Local (-1, -1.5) scaled by 2 is (-2, -3); a quarter turn makes it (3, -2).
    EXPECT_NEAR(w.x, 5, 1e-5);
    // The parent's position (2, 3) is added to the turned offset (3, -2), giving (5, 1).
    EXPECT_NEAR(w.y, 1, 1e-5);
}
