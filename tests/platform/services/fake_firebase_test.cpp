#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/main_thread_queue.h"
#include "platform/firebase/fake_firebase_platform.h"

using firebase::FakeFirebasePlatform;
using firebase::FetchFailureReason;
using firebase::LastFetchStatus;
using firebase::TaskResult;
using firebase::ValueSource;

TEST(FakeFirebase, FetchesWaitForTheTestAndFollowItsOutcome) {
    // The queue is static, so callbacks left by an earlier test must not run during this one.
    engine::MainThreadQueue::Clear();
    FakeFirebasePlatform platform;
    auto& rc = platform.fakeRemoteConfig();
    rc.SetDefaultsAsync({{"a", int64_t{1}}, {"b", false}});
    rc.SetRemoteValues({{"a", "2"}});
    EXPECT_EQ(rc.setDefaultsCount(), 1);
    // The boolean default was turned into text when it was handed over, hence the capital letter.
    EXPECT_EQ(rc.GetValue("b").StringValue(), "False");

    std::optional<TaskResult> got;
    // Started through the general interface and counted on rc below, which shows that both are one
    // object.
    platform.remoteConfig().FetchAsync(0, [&](TaskResult r) { got = r; });
    EXPECT_EQ(rc.fetchCount(), 1);
    EXPECT_EQ(rc.lastCacheExpiration(), 0.0);
    EXPECT_EQ(rc.pendingFetches(), 1u);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_FALSE(got);

    ASSERT_TRUE(rc.CompleteFetchSuccess());
    // The callback has run by the time the completing call returns; the queue is not drained
    // first.
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsCompleted());
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("a").LongValue(), 1);  // not yet activated
    std::optional<bool> activated;
    rc.ActivateAsync([&](TaskResult, bool a) { activated = a; });
    // The activation answer is checked after the queue has been drained, unlike the fetch result
    // above.
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(activated, true);
    EXPECT_EQ(rc.GetValue("a").LongValue(), 2);
    EXPECT_EQ(rc.GetValue("a").Source(), ValueSource::RemoteValue);

    // Emptied so that the earlier success cannot be taken for the answer to the next fetch.
    got.reset();
    rc.FetchAsync(0, [&](TaskResult r) { got = r; });
    ASSERT_TRUE(rc.CompleteFetchThrottled(42));
    EXPECT_TRUE(got->IsFaulted());
    EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    // The number passed to the throttled completion comes back unchanged as the end time in
    // milliseconds.
    EXPECT_EQ(rc.Info().throttledEndTimeMs, 42);

    rc.FetchAsync(0, [&](TaskResult r) { got = r; });
    ASSERT_TRUE(rc.CompleteFetchFailure());
    EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Error);

    rc.FetchAsync(0, [&](TaskResult r) { got = r; });
    ASSERT_TRUE(rc.CancelFetch());
    EXPECT_TRUE(got->IsCanceled());
    // The cancel used up the one pending fetch, and completing without one answers false.
    EXPECT_FALSE(rc.CompleteFetchSuccess());  // nothing pending
}

TEST(FakeFirebase, DependencyChecksAndIdsAreAnsweredByTheTest) {
    FakeFirebasePlatform platform;
    std::optional<firebase::DependencyStatus> status;
    platform.CheckAndFixDependenciesAsync([&](firebase::DependencyStatus s) { status = s; });
    EXPECT_EQ(platform.pendingDependencyChecks(), 1u);
    EXPECT_FALSE(status);
    platform.CompleteDependencyCheck(firebase::DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(status, firebase::DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(platform.pendingDependencyChecks(), 0u);

    std::optional<std::string> id;
    platform.GetInstallationIdAsync([&](TaskResult r, std::string i) {
        // The id is stored just for a completed result, so the check below covers the result as
        // well as the text.
        if (r.IsCompleted()) id = i;
    });
    platform.CompleteInstallationId(TaskResult::Completed(), "abc");
    EXPECT_EQ(id, "abc");

    EXPECT_TRUE(platform.analyticsCollectionEnabled());
    platform.SetAnalyticsCollectionEnabled(false);
    EXPECT_FALSE(platform.analyticsCollectionEnabled());
    // One call, one count: the initial enabled state is not counted as a switch.
    EXPECT_EQ(platform.analyticsSwitchCount(), 1);
}
