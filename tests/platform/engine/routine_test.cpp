/*
 * Checks when coroutines run by a component start, resume and end. Routines leave marks or numbers
 * in a list owned by the test, and the tests advance time or frames and compare the list.
 * StartRoutine runs the body up to its first wait before it returns, so the first entries are
 * there before any frame. The lists are passed by reference and must outlive the routines that
 * write to them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/time.h"
#include "support/headless_fixture.h"

namespace {
class Host : public engine::Component {};

struct Marks {
    std::vector<double> at;  // unscaled time of each mark
    void Mark() { at.push_back(engine::Time::unscaledTimeAsDouble()); }
};

// Marks once at the start and once after the wait, so a single mark means that the routine is
// still waiting or was ended. The kind selects the clock of the wait.
engine::Routine WaitThenMark(Marks& m, int kind, float seconds) {
    m.Mark();
    if (kind == 0) co_await engine::Wait(seconds);
    if (kind == 1) co_await engine::WaitUnscaled(seconds);
    if (kind == 2) co_await engine::WaitRealtime(seconds);
    m.Mark();
}

class RoutineTest : public testsupport::HeadlessTest {
protected:
    Host* host() {
        // Created on first use and cached, so a test that rebuilds the scene has to clear host_
        // itself.
        if (!host_) host_ = Obj("host")->AddComponent<Host>();
        return host_;
    }
    Host* host_ = nullptr;
};
}  // namespace

TEST_F(RoutineTest, WaitsByTimeScale) {
    struct Case {
        int kind;
        float scale;
        double expectedEnd;  // unscaled seconds, -1: never within 5 s
    };
    // Kind 0 follows the time scale: one second takes 0.5 s at scale 2 and does not end at scale
    // 0. The other two kinds ignore the scale and take 1 s.
    const Case cases[] = {
        {0, 1, 1.0}, {0, 2, 0.5}, {0, 0, -1}, {1, 0, 1.0}, {2, 0, 1.0}, {1, 2, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " scale " << c.scale);
        // Each case gets a fresh scene, because the end time is compared with the clock itself and
        // not with a difference. The cached host belongs to the scene torn down, so the pointer is
        // cleared before host() is called again.
        TearDown();
        SetUp();
        host_ = nullptr;
        engine::Time::SetTimeScale(c.scale);
        Marks m;
        host()->StartRoutine(WaitThenMark(m, c.kind, 1.0f));
        ASSERT_EQ(m.at.size(), 1u) << "runs to its first wait at once";
        Seconds(5);
        if (c.expectedEnd < 0) {
            EXPECT_EQ(m.at.size(), 1u);
        } else {
            ASSERT_EQ(m.at.size(), 2u);
            // A wait can end only on a frame, so the mark may be up to a sixtieth of a second off.
            EXPECT_NEAR(m.at[1], c.expectedEnd, 1.0 / 60 + 1e-6);
        }
    }
}

TEST_F(RoutineTest, StoppingSkipsTheTail) {
    Marks m;
    auto h = host()->StartRoutine(WaitThenMark(m, 0, 1.0f));
    Seconds(0.5);
    EXPECT_TRUE(h.IsRunning());
    host()->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    Seconds(2);
    // Two more seconds are well past the end of the wait, so a second mark would have come by now.
    EXPECT_EQ(m.at.size(), 1u);
}

TEST_F(RoutineTest, DestroyingOrDeactivatingTheOwnerEndsItsRoutines) {
    Marks m1, m2;
    auto* a = Obj("a")->AddComponent<Host>();
    auto* b = Obj("b")->AddComponent<Host>();
    auto h1 = a->StartRoutine(WaitThenMark(m1, 0, 1.0f));
    auto h2 = b->StartRoutine(WaitThenMark(m2, 0, 1.0f));
    // One owner is destroyed and the other only switched off; both must end the routine before its
    // second mark.
    engine::GameObject::Destroy(a->gameObject());
    b->gameObject()->SetActive(false);
    Seconds(2);
    EXPECT_FALSE(h1.IsRunning());
    EXPECT_FALSE(h2.IsRunning());
    EXPECT_EQ(m1.at.size(), 1u);
    EXPECT_EQ(m2.at.size(), 1u);
    // An inactive object cannot start one.
    EXPECT_FALSE(b->StartRoutine(WaitThenMark(m2, 0, 1.0f)));
}

namespace {
engine::Routine Child(std::vector<int>& log) {
    log.push_back(2);
    co_await engine::NextFrame();
    log.push_back(3);
}
// The numbers give the expected order across both routines. The parent waits for the child to
// finish and then for a fifth entry, which the test adds itself.
engine::Routine Parent(std::vector<int>& log) {
    log.push_back(1);
    co_await Child(log);
    log.push_back(4);
    co_await engine::WaitUntil([&log] { return log.size() >= 5; });
    log.push_back(6);
}
}  // namespace

TEST_F(RoutineTest, NestedRoutineAndWaitUntil) {
    std::vector<int> log;
    auto h = host()->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    Frames(1);
    // The frame that ends the child also resumes the parent, so 3 and 4 arrive together.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
    Frames(3);
    // Four entries do not meet the condition, so the parent stays suspended however many frames
    // pass.
    EXPECT_EQ(log.size(), 4u);
    log.push_back(5);
    Frames(1);
    EXPECT_EQ(log.back(), 6);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingParentEndsNestedChild) {
    std::vector<int> log;
    auto h = host()->StartRoutine(Parent(log));
    host()->StopRoutine(h);
    Frames(3);
    // The parent was stopped while suspended inside the child. A 3 here would mean that the child
    // had lived on alone.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

namespace {
// Stops its component's routines while its own body is still executing. The coroutine must stay
// valid until it reaches the next co_await and may not be resumed after that.
engine::Routine StopsItself(engine::Component* c, std::vector<int>& log) {
    log.push_back(1);
    c->StopAllRoutines();
    co_await engine::NextFrame();
    log.push_back(2);
}
}  // namespace

TEST_F(RoutineTest, RoutineMayStopItsOwnComponent) {
    std::vector<int> log;
    host()->StartRoutine(StopsItself(host(), log));
    Frames(2);
    EXPECT_EQ(log, (std::vector<int>{1}));
    // The stopped routine must also leave the scheduler, not just remain suspended in it.
    EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
}
