/*
 * Drives remote-config fetches frame by frame against a scripted platform and checks the fetch
 * status, the lookups, the stored copies and the log lines on the way. A test scripts the
 * platform's outcome, calls Start with a callback that fills the defaults, then advances with
 * Frames, which moves the status from NotStarted through Fetching to Fetched or FetchedFail.
 * Status and events are static while PlayerPrefs carries values from one start to the next, so a
 * test that imitates a second start tears the first one down and resets the run before calling
 * Start again.
 */
#include <gtest/gtest.h>

#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"
#include "sdk/remote_config/remote_config_helper.h"
#include "sdk/remote_config/remote_fixture.h"

using engine::PlayerPrefs;
using Outcome = sdktest::AutoFirebasePlatform::Outcome;

namespace {

class FetchFlowTest : public sdktest::RemoteTest {
protected:
    // One key for each value type: float, int, bool and string. Call it from the Start callback,
    // because the defaults are handed to the platform during the first frame and entries added
    // later would miss that.
    void Defaults(remote_config::RemoteConfigController& c) {
        c.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::interstitial_time_gap, 0.5f);
        c.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::start_level_show_interstitial, 3);
        c.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::show_banner_enable, true);
        c.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::policy_url, "https://default.example/policy");
    }
};

TEST_F(FetchFlowTest, FirstStartOfflineRunsOnDefaultsAndStillGetsReady) {
    platform->outcome = Outcome::Failure;
    // Stands in for the copy an earlier run left behind. Copies are stored under the prefix
    // remote_value_ followed by the key name.
    PlayerPrefs::SetString("remote_value_policy_url", "https://stored.example/policy");
    int ready = 0, initialized = 0;
    Start([&](remote_config::RemoteConfigController& c) {
        Defaults(c);
        c.Ready.Action += [&](bool) { ++ready; };
    });
    remote_config::SharedRemoteConfigController::OnInitialized.Action += [&](bool) { ++initialized; };
    // Start alone requests nothing; the work begins with the first frame.
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::NotStarted);
    Frames(1);  // dependency check answered, defaults set, fetch requested
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::Fetching);
    Frames(1);  // fetch failed
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::FetchedFail);
    // Ready is raised even though the fetch failed, so a game without a connection can go on.
    // OnInitialized is kept for a successful fetch and stays silent here.
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(initialized, 0);
    // Two different notions of ready: Initialized() only needs the first fetch to have ended,
    // while the two flags below need it to have succeeded.
    EXPECT_TRUE(fb->Initialized());
    EXPECT_FALSE(remote_config::FireBaseController::FireBaseRemoteReady);
    EXPECT_FALSE(Norva::NorvaAnalyticTracker::FirebaseReady);
    EXPECT_EQ(CountLog("Fetch encountered an error."), 1);
    EXPECT_EQ(CountLog("Fetch failed for unknown reason"), 1);
    EXPECT_EQ(CountLog("FireBaseController initialized"), 1);
    EXPECT_TRUE(EventSent("appsflyer", "LaunchApp"));
    EXPECT_EQ(CountEvents("event", "app_loading"), 2) << "at initialisation and at fetch completion";

    // Lookups: defaults, or the stored copy of an earlier fetch.
    EXPECT_DOUBLE_EQ(
        remote_config::RemoteConfigHelper::GetValueDouble(remote_config::RemoteConfigKey::interstitial_time_gap), 0.5);
    EXPECT_EQ(
        remote_config::RemoteConfigHelper::GetValueInt(remote_config::RemoteConfigKey::start_level_show_interstitial),
        3);
    EXPECT_TRUE(remote_config::RemoteConfigHelper::GetValueBoolean(remote_config::RemoteConfigKey::show_banner_enable));
    // The stored copy wins over the registered default for this key. The three keys above have no
    // stored copy, so they answer with their defaults.
    EXPECT_EQ(remote_config::RemoteConfigHelper::GetValueString(remote_config::RemoteConfigKey::policy_url, true),
              "https://stored.example/policy");

    Frames(1);
    EXPECT_TRUE(kernel::Kernel::IsReady());
}

TEST_F(FetchFlowTest, SuccessfulFetchActivatesStoresCopiesAndRaisesOnInitializedOnce) {
    // Remote values arrive as text and are converted to the type of the key. Only two of the four
    // keys are given, so the other two show what happens without a remote value.
    platform->remote = {{"interstitial_time_gap", "0.1"}, {"start_level_show_interstitial", "7"}};
    int initialized = 0;
    bool initValue = false;
    remote_config::SharedRemoteConfigController::OnInitialized.Action += [&](bool v) {
        ++initialized;
        initValue = v;
    };
    Start([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    // One frame more than a failed fetch needs, because fetched values have to be activated before
    // lookups and copies can use them.
    Frames(3);  // dependency, fetch, activation
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::Fetched);
    EXPECT_TRUE(remote_config::FireBaseController::FireBaseRemoteReady);
    EXPECT_TRUE(Norva::NorvaAnalyticTracker::FirebaseReady);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(initValue);
    EXPECT_EQ(CountLog("Fetch completed successfully!"), 1);
    EXPECT_EQ(CountLog("Remote data loaded and ready (last fetch time 2023-11-14 22:13:20 UTC)."), 1);
    EXPECT_EQ(
        remote_config::RemoteConfigHelper::GetValueInt(remote_config::RemoteConfigKey::start_level_show_interstitial),
        7);
    // Each copy is stored in the type of its key, so it has to be read back with the matching
    // getter.
    EXPECT_EQ(PlayerPrefs::GetInt("remote_value_start_level_show_interstitial"), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("remote_value_interstitial_time_gap"), 0.1f);
    // Without a fetched value the platform answers with the registered
    // default, and that is what the copy keeps.
    EXPECT_EQ(PlayerPrefs::GetInt("remote_value_show_banner_enable", -1), 1);

    // A late handler is never called, not even by a later successful fetch.
    int late = 0;
    remote_config::SharedRemoteConfigController::OnInitialized.Action += [&](bool) { ++late; };
    rc->FetchDataAsync(false);
    Frames(3);
    EXPECT_EQ(late, 0);
    // The second success does not raise the event again for the handler that was there from the
    // beginning either.
    EXPECT_EQ(initialized, 1);
}

TEST_F(FetchFlowTest, FetchedFloatIsUsedAtTheNextStartBeforeItsFetchEnds) {
    platform->remote = {{"interstitial_time_gap", "0.1"}};
    Start([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    Frames(3);
    // The rest of the test rests on this copy, so it stops here if the first start did not store
    // it.
    ASSERT_FLOAT_EQ(PlayerPrefs::GetFloat("remote_value_interstitial_time_gap"), 0.1f);

    // Next start: the fetch never completes.
    TearDown();
    // Imitates a restart of the app. PlayerPrefs has to survive this sequence: with the new fetch
    // left pending, the 0.1 expected below can only come from the copy stored by the first start.
    testsupport::HeadlessTest::SetUp();
    ResetRun();
    platform->outcome = Outcome::Pending;
    Start([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    Frames(3);
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::Fetching);
    const auto* entry = rc->GetDefault(remote_config::RemoteConfigKey::interstitial_time_gap, true);
    ASSERT_NE(entry, nullptr);
    // With true the entry prefers the stored copy, 0.1; with false it gives the default registered
    // in code, 0.5.
    EXPECT_FLOAT_EQ(entry->GetDefaultFloat(true), 0.1f);
    EXPECT_FLOAT_EQ(entry->GetDefaultFloat(false), 0.5f);
    // The value was stored as a float, and 0.1f widened to double is about 0.1000000015. The
    // literal 0.1 would fail this comparison.
    EXPECT_DOUBLE_EQ(
        remote_config::RemoteConfigHelper::GetValueDouble(remote_config::RemoteConfigKey::interstitial_time_gap),
        static_cast<double>(0.1f));
}

TEST_F(FetchFlowTest, OlderActivatedValueWithFailedFetchHasValueButLookupsUseTheDefault) {
    platform->outcome = Outcome::Failure;
    // A value activated by an earlier run, present on the platform before this run's fetch.
    platform->SetActive({{"start_level_show_interstitial", "9"}});
    Start([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    Frames(2);
    ASSERT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::FetchedFail);
    // The platform still holds the 9, but HasKey and the lookups do not use it after a failed
    // fetch. GetValueInt therefore answers with the default 3.
    EXPECT_TRUE(remote_config::RemoteConfigController::RemoteHasValue(
        remote_config::RemoteConfigKey::start_level_show_interstitial));
    EXPECT_FALSE(remote_config::RemoteConfigHelper::HasKey("start_level_show_interstitial"));
    EXPECT_EQ(
        remote_config::RemoteConfigHelper::GetValueInt(remote_config::RemoteConfigKey::start_level_show_interstitial),
        3);
}

TEST_F(FetchFlowTest, DependenciesUnavailableMeansNoFetchAndNeverInitialised) {
    platform->dependency = firebase::DependencyStatus::UnavailableMissing;
    Start([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    // A complete fetch takes three frames, so five are enough to show that it was not merely late.
    Frames(5);
    EXPECT_EQ(CountLog("CheckAndFixDependenciesAsync UnavailableMissing"), 1);
    EXPECT_EQ(CountLog("Could not resolve all Firebase dependencies: UnavailableMissing", true), 1);
    EXPECT_EQ(platform->fetchCount, 0);
    EXPECT_FALSE(fb->Initialized());
    EXPECT_FALSE(remote_config::FireBaseController::DependencyStatusAvailable);
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::NotStarted);
}

TEST_F(FetchFlowTest, ThrottledCanceledAndPendingCompletionsLogTheirTexts) {
    platform->outcome = Outcome::Throttled;
    // Milliseconds since the Unix epoch. This is 60 seconds after 1700000000, which is 22:13:20
    // UTC, hence 22:14:20 in the expected text.
    platform->throttleEnd = 1700000060000;
    Start([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    Frames(2);
    EXPECT_EQ(CountLog("Fetch throttled until 2023-11-14 22:14:20 UTC"), 1);
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::FetchedFail);

    // Hands a result straight to the completion handler, without a new fetch on the platform. A
    // canceled task only logs and leaves the status from the throttled fetch in place.
    rc->FetchComplete(firebase::TaskResult::Canceled());
    EXPECT_EQ(CountLog("Fetch canceled."), 1);
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::FetchedFail)
        << "unchanged";

    platform->SetInfo({});  // the record says a fetch is still under way
    // The same canceled result as before now gives another text, because the handler also looks at
    // the platform's fetch record.
    rc->FetchComplete(firebase::TaskResult::Canceled());
    EXPECT_EQ(CountLog("Latest Fetch call still pending."), 1);
}

TEST_F(FetchFlowTest, FirstOpenIsPostedOncePerInstallationAndInstallationIdIsKept) {
    Start();
    Frames(3);
    EXPECT_EQ(CountEvents("event", "my_first_open"), 1);
    // This stored flag is what keeps the second start below from posting the event again.
    EXPECT_EQ(PlayerPrefs::GetInt("my_first_open"), 1);
    EXPECT_EQ(fb->FirebaseInstanceId, "fake-installation-id");
    EXPECT_EQ(CountLog("GetIdAsync completed"), 1);
    EXPECT_EQ(CountLog("Installations fake-installation-id"), 1);

    TearDown();
    testsupport::HeadlessTest::SetUp();
    ResetRun();
    Start();
    Frames(3);
    // Counts the second start alone, which relies on the restart having dropped the events of the
    // first.
    EXPECT_EQ(CountEvents("event", "my_first_open"), 0);
}

// Counts the hook the game's subclass overrides.
class CountingFireBase : public remote_config::FireBaseController {
public:
    int fetched = 0;
    // Stays -1 until the hook has run.
    int64_t frameOfFetched = -1;
    void OnRemoteFetched() override {
        ++fetched;
        frameOfFetched = engine::Time::frameCount();
    }
};

TEST_F(FetchFlowTest, OnRemoteFetchedRunsOnceOneFrameAfterInitialisation) {
    platform->outcome = Outcome::Failure;
    Start<CountingFireBase>([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    // The cast holds because Start was given CountingFireBase as the controller type to create.
    auto* counting = static_cast<CountingFireBase*>(fb);
    Frames(2);
    ASSERT_TRUE(fb->Initialized());
    // The failed fetch ends in this frame and sets Initialized. The hook follows in the next
    // frame, so code reacting to initialisation runs before it.
    const int64_t initFrame = engine::Time::frameCount();
    EXPECT_EQ(counting->fetched, 0);
    Frames(1);
    EXPECT_EQ(counting->fetched, 1);
    EXPECT_EQ(counting->frameOfFetched, initFrame + 1);
    rc->FetchDataAsync(false);
    Frames(3);
    EXPECT_EQ(counting->fetched, 1) << "later completions do not call it again";
}

TEST_F(FetchFlowTest, BackgroundRefetchOncePer300SecondSlot) {
    platform->outcome = Outcome::Failure;
    Start([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    Frames(2);
    ASSERT_EQ(platform->fetchCount, 1);
    // The argument is a time in seconds, and whole 300-second slots are counted: 299 / 300 is slot
    // 0, which the first fetch has used, and 301 / 300 is slot 1, which is new.
    rc->BackgroundRefetch(299);
    EXPECT_EQ(platform->fetchCount, 1);
    rc->BackgroundRefetch(301);
    EXPECT_EQ(platform->fetchCount, 2);
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::Fetching)
        << "no fetch has succeeded yet, so the status goes back to Fetching";
    // Still slot 1, so nothing is requested.
    rc->BackgroundRefetch(500);
    EXPECT_EQ(platform->fetchCount, 2);
    // Slot 2 begins at exactly 600. Only 299 seconds have passed since the fetch at 301, so the
    // slot decides and not the time since the last fetch.
    rc->BackgroundRefetch(600);
    EXPECT_EQ(platform->fetchCount, 3);
}

TEST_F(FetchFlowTest, PausingTheAppAfter301SecondsRefetchesAndResumingDoesNot) {
    Start([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    // Just short of the first slot boundary at 300 seconds, so the pause below must not fetch.
    Seconds(299);
    const int before = platform->fetchCount;
    rt().Background();
    rt().Foreground();
    EXPECT_EQ(platform->fetchCount, before);
    // 299 + 2.5 = 301.5 seconds, which is past the boundary.
    Seconds(2.5);
    rt().Background();
    // The request goes out during the pause itself; no frame has to run first.
    EXPECT_EQ(platform->fetchCount, before + 1);
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::Fetched)
        << "after a success the last outcome stays until the new one arrives";
    rt().Foreground();
    EXPECT_EQ(platform->fetchCount, before + 1);
}

TEST_F(FetchFlowTest, DuplicateDefaultKeyIsAConfigurationErrorWithoutFetch) {
    struct GameDefaults : remote_config::FireBaseController {
        // Defaults can come from two places, the component's defaultConfigs list and this map. The
        // key here is also in the list filled by Defaults, which makes it a duplicate.
        DefaultsMap map{{"start_level_show_interstitial", int64_t{1}}};
        // Returns a pointer to a member, so the map stays valid as long as the controller does.
        const DefaultsMap* defaultConfig() const override { return &map; }
    };
    Start<GameDefaults>([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    Frames(3);
    EXPECT_EQ(CountLog("duplicate key start_level_show_interstitial", true), 1);
    // One duplicate gives up the whole registration: no default reaches the platform, not even the
    // unique keys, and no fetch follows.
    EXPECT_FALSE(platform->defaultsSet);
    EXPECT_EQ(platform->fetchCount, 0);
}

}  // namespace
