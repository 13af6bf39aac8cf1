/*
 * Pins how the kernel's action objects treat their handlers: they run in the order added, a raise
 * works on the list as it stood when the raise began, and Destroy empties the list. The boolean
 * and integer actions start out with a printing handler of their own, which the last test observes
 * by capturing standard output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/kernel/base_action.h"
#include "sdk/kernel/boolean_action.h"
#include "sdk/kernel/int_action.h"

namespace {

TEST(BaseActionTest, HandlersRunInOrderAddedAndDestroyDropsThem) {
    kernel::BaseAction<int> action;
    EXPECT_TRUE(action.Action.IsNone());
    std::vector<std::string> calls;
    action.Action += [&](int v) { calls.push_back("a" + std::to_string(v)); };
    action.Action += [&](int v) { calls.push_back("b" + std::to_string(v)); };
    action.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
    action.Destroy();
    EXPECT_TRUE(action.Action.IsNone());
    action.Invoke(4);
    EXPECT_EQ(calls.size(), 2u) << "a destroyed action raises nothing";
}

TEST(BaseActionTest, RemoveAndChangesDuringARaise) {
    kernel::BaseAction<> action;
    int first = 0, second = 0, added = 0;
    // Declared ahead of the first handler, which captures it by reference and reads it during
    // Invoke, after Add has filled it in.
    kernel::HandlerList<>::Token t2 = 0;
    action.Action += [&] {
        ++first;
        action.Action.Remove(t2);                    // does not disturb this raise
        action.Action += [&] { ++added; };           // runs from the next raise on
    };
    t2 = action.Action.Add([&] { ++second; });
    action.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(added, 0);
    // The first handler runs again and adds another counter, but that one has to wait for a third
    // raise. Just the counter added in the first raise runs, so added is 1 and not 2.
    action.Invoke();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(added, 1);
}

TEST(BaseActionTest, OneShotNotificationNeverCallsALateSubscriber) {
    kernel::BaseAction<> loaded;
    int early = 0, late = 0;
    loaded.Action += [&] { ++early; };
    loaded.Invoke();
    loaded.Destroy();
    loaded.Action += [&] { ++late; };  // nobody raises it again
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
}

TEST(DefaultActionTest, FreshActionsPrintTheirValueAndNothingAfterDestroy) {
    kernel::BooleanAction b;
    testing::internal::CaptureStdout();
    b.Invoke(true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "I just executed Event 6 with True\n");
    b.Destroy();
    testing::internal::CaptureStdout();
    b.Invoke(true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    kernel::IntAction i;
    int seen = 0;
    // Joins the built-in printing handler instead of replacing it, so both the printed line and
    // seen are checked.
    i.Action += [&](int v) { seen = v; };
    testing::internal::CaptureStdout();
    i.Invoke(42);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "I just executed Event 6 with 42\n");
    EXPECT_EQ(seen, 42);
}

}  // namespace
