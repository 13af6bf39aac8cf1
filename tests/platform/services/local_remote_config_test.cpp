/*
 * Drives LocalRemoteConfig through its cycle: a fetch gathers values, an activation puts them into
 * effect, and reads fall back from remote to default to static values. The fixture holds the
 * settings, which each test fills in before it constructs the config under test. Completions
 * arrive while frames run, so tests start an operation, step frames and then look at what the
 * callback captured. Sources range from in-memory values and files to a local HTTP server, and the
 * failing ones are checked for status, reason and log lines. Reachability and the log are shared
 * by the whole process, so the fixture resets both.
 */
#include "platform/firebase/local_remote_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/net/network.h"
#include "support/headless_fixture.h"
#include "support/http_test_server.h"
#include "support/temp_dir.h"

using firebase::FetchFailureReason;
using firebase::LastFetchStatus;
using firebase::LocalFirebaseSettings;
using firebase::LocalRemoteConfig;
using firebase::TaskResult;
using firebase::TaskStatus;
using firebase::ValueSource;

namespace {
// The clock stands still at this value, so times can be compared exactly: a 120 second throttle
// must end at kNow + 120000.
constexpr int64_t kNow = 1'800'000'000'000;

// Gives each test fresh settings, a reachable network and an empty log.
class LocalRemoteConfigTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Reachability is static state that outlives a test, and one test here sets it to None. It
        // is set on the way in and again in TearDown, so neither earlier nor later tests are
        // affected.
        net::Network::SetReachability(net::Reachability::Wifi);
        // ErrorLines counts whatever is in the log, so lines from earlier work must go first.
        engine::Log::Clear();
        settings_.clockMs = [] { return kNow; };
        settings_.deliverOnTime = true;  // completions land in a known frame
    }
    void TearDown() override {
        net::Network::SetReachability(net::Reachability::Wifi);
        HeadlessTest::TearDown();
    }
    // Starts a fetch and runs frames until it completes (at most `frames`).
    std::optional<TaskResult> Fetch(LocalRemoteConfig& rc, double cacheExpiration = 0, int frames = 3) {
        // Empty means the callback has not run, which keeps a fetch that never completes apart
        // from one that completes as faulted.
        std::optional<TaskResult> got;
        rc.FetchAsync(cacheExpiration, [&](TaskResult r) { got = r; });
        EXPECT_FALSE(got) << "a completion never runs inside the call";
        // Stops at the first frame that delivers the result. An empty return therefore means that
        // all `frames` frames passed without a completion.
        for (int i = 0; i < frames && !got; ++i) Frames(1);
        return got;
    }
    // Draining empties the log, so each call counts only the lines since the previous one. Lines
    // of other levels are dropped along the way.
    size_t ErrorLines() {
        size_t n = 0;
        for (const auto& l : engine::Log::Drain())
            if (l.level == engine::LogLevel::Error) ++n;
        return n;
    }
    LocalFirebaseSettings settings_;
};

// The stream is a temporary, so it is flushed and closed at the end of its statement, before the
// path is returned. Opening truncates, so writing the same name again replaces the old content.
std::string WriteFile(const testsupport::TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name)) << text;
    return dir.File(name);
}
}  // namespace

// Neither remoteValues nor remoteSource is set here. The fetch still completes through the
// callback, as a fault with one error, and fetchTimeMs stays 0 because no fetch has succeeded.
TEST_F(LocalRemoteConfigTest, WithoutASourceTheFetchFailsAsOffline) {
    LocalRemoteConfig rc(settings_);
    auto got = Fetch(rc);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, TaskStatus::Faulted);
    // Must be an ASSERT, as the next line indexes the first error.
    ASSERT_EQ(got->errors.size(), 1u);
    EXPECT_EQ(got->errors[0].code, firebase::kErrorFetchFailed);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(rc.Info().fetchTimeMs, 0);
    EXPECT_EQ(ErrorLines(), 1u);
}

TEST_F(LocalRemoteConfigTest, ValuesComeFromRemoteThenDefaultsThenTheStaticValue) {
    // interstitial_time_gap is also given a default of 30 below, so the number read shows which
    // layer answered: 30 before activation, 45 after it.
    settings_.remoteValues = std::map<std::string, std::string>{{"interstitial_time_gap", "45"}, {"flag", "on"}};
    LocalRemoteConfig rc(settings_);
    // The defaults have four different types, and every value can also be read as text: the
    // boolean true reads as "True", with a capital T.
    rc.SetDefaultsAsync({{"interstitial_time_gap", int64_t{30}}, {"show_banner_enable", true}, {"ratio", 0.25},
                         {"policy_url", std::string("https://example.org/p")}});
    // Defaults are in effect at once.
    EXPECT_EQ(rc.GetValue("show_banner_enable").StringValue(), "True");
    EXPECT_EQ(rc.GetValue("interstitial_time_gap").LongValue(), 30);
    EXPECT_EQ(rc.GetValue("interstitial_time_gap").Source(), ValueSource::DefaultValue);

    auto got = Fetch(rc);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsCompleted());
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
    // The time is recorded when the fetch succeeds, before anything is activated.
    EXPECT_EQ(rc.Info().fetchTimeMs, kNow);
    // Fetched values wait for activation.
    EXPECT_EQ(rc.GetValue("interstitial_time_gap").LongValue(), 30);

    // An optional tells "the callback did not run" from "it ran and reported false"; an empty one
    // equals neither true nor false.
    std::optional<bool> activated;
    rc.ActivateAsync([&](TaskResult, bool a) { activated = a; });
    // The frame is needed for the callback only. Other tests here call ActivateAsync and read the
    // new values straight away, so the values switch inside the call.
    Frames(1);
    EXPECT_EQ(activated, true);
    EXPECT_EQ(rc.GetValue("interstitial_time_gap").LongValue(), 45);
    EXPECT_EQ(rc.GetValue("interstitial_time_gap").Source(), ValueSource::RemoteValue);
    // The remote text "on" counts as true.
    EXPECT_TRUE(rc.GetValue("flag").BooleanValue());
    EXPECT_EQ(rc.GetValue("ratio").DoubleValue(), 0.25);
    EXPECT_EQ(rc.GetValue("ratio").Source(), ValueSource::DefaultValue);
    // A key in neither layer is no error: it reads as a static value with empty text.
    EXPECT_EQ(rc.GetValue("nothing").Source(), ValueSource::StaticValue);
    EXPECT_EQ(rc.GetValue("nothing").StringValue(), "");
    // The keys of both layers are merged and sorted, and interstitial_time_gap, which is in both,
    // appears once.
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"flag", "interstitial_time_gap", "policy_url", "ratio", "show_banner_enable"}));

    // Already active: the next activation has nothing to do.
    rc.ActivateAsync([&](TaskResult, bool a) { activated = a; });
    Frames(1);
    // The variable still held true from the first activation, so false proves that this callback
    // ran as well.
    EXPECT_EQ(activated, false);
    // A new fetch brings a new set to activate.
    ASSERT_TRUE(Fetch(rc));
    // The second fetch returned the same values as the first, yet activating them reports true:
    // what counts is a new fetch, not changed content.
    rc.ActivateAsync([&](TaskResult, bool a) { activated = a; });
    Frames(1);
    EXPECT_EQ(activated, true);
    EXPECT_EQ(ErrorLines(), 0u);
}

// One value that is not text rejects the whole file, while an empty text such as "b" is a valid
// value. Each rejected file costs exactly one error line.
TEST_F(LocalRemoteConfigTest, AFileSourceMustHoldAnObjectOfTexts) {
    testsupport::TempDir dir;
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"object of texts", R"({"a": "1", "b": ""})", true},
        {"a number value", R"({"a": 1})", false},
        {"a nested object", R"({"a": {"b": "c"}})", false},
        {"an array", R"(["a", "b"])", false},
        {"malformed", R"({"a": "1")", false},
        {"empty file", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, and a new config is built for it so that nothing
        // activated earlier carries over.
        settings_.remoteSource = WriteFile(dir, "remote.json", c.text);
        LocalRemoteConfig rc(settings_);
        auto got = Fetch(rc);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->IsCompleted(), c.ok);
        EXPECT_EQ(rc.Info().lastFetchStatus, c.ok ? LastFetchStatus::Success : LastFetchStatus::Failure);
        EXPECT_EQ(ErrorLines(), c.ok ? 0u : 1u);
        rc.ActivateAsync();
        // After a failed fetch there is nothing to activate, so "a" has no remote value and,
        // without defaults, falls through to the static one.
        EXPECT_EQ(rc.GetValue("a").Source(), c.ok ? ValueSource::RemoteValue : ValueSource::StaticValue);
    }
    // A path that does not exist fails in the same way as a file with bad content.
    settings_.remoteSource = dir.File("absent.json");
    LocalRemoteConfig rc(settings_);
    auto got = Fetch(rc);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsFaulted());
    EXPECT_EQ(ErrorLines(), 1u);
}

// A source that goes bad after a good start must cost the player nothing: the second fetch faults,
// the activation after it reports false, and "a" still reads "first".
TEST_F(LocalRemoteConfigTest, AFailedFetchKeepsTheValuesActivatedBefore) {
    testsupport::TempDir dir;
    settings_.remoteSource = WriteFile(dir, "remote.json", R"({"a": "first"})");
    LocalRemoteConfig rc(settings_);
    ASSERT_TRUE(Fetch(rc)->IsCompleted());
    rc.ActivateAsync();
    // Replaces the content under the path the config already uses, so the same object meets a good
    // file first and a bad one next.
    WriteFile(dir, "remote.json", "garbage");
    ASSERT_TRUE(Fetch(rc)->IsFaulted());
    std::optional<bool> activated;
    rc.ActivateAsync([&](TaskResult, bool a) { activated = a; });
    Frames(1);
    EXPECT_EQ(activated, false);
    EXPECT_EQ(rc.GetValue("a").StringValue(), "first");
    EXPECT_EQ(rc.Info().fetchTimeMs, kNow);  // of the last success
}

TEST_F(LocalRemoteConfigTest, RemoteValuesAreFetchedOverHttp) {
    testsupport::HttpTestServer server;
    server.Route("/config", 200, R"({"admob_banner_ad_id": "ca-app-pub-123/456", "interstitial_time_gap": "25"})");
    // The route and the request count are both keyed by the path alone, so the query does not keep
    // the request from matching "/config".
    settings_.remoteSource = server.Url("/config?token=secret");
    LocalRemoteConfig rc(settings_);
    auto got = Fetch(rc);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsCompleted());
    rc.ActivateAsync();
    EXPECT_EQ(rc.GetValue("interstitial_time_gap").LongValue(), 25);
    EXPECT_EQ(rc.GetValue("admob_banner_ad_id").StringValue(), "ca-app-pub-123/456");
    EXPECT_EQ(server.RequestCount("/config"), 1);
}

TEST_F(LocalRemoteConfigTest, AnAddressThatAnswersBadlyFailsTheFetchWithOneLine) {
    testsupport::HttpTestServer server;
    // The body would be a valid set of values, so only the status code can make this fetch fail.
    server.Route("/404", 404, R"({"a": "1"})");
    server.Route("/500", 500, "");
    server.Route("/garbage", 200, "<html>not json</html>");
    // Well-formed JSON, refused for the same reason as in a file: the value is a number, not a
    // text.
    server.Route("/numbers", 200, R"({"a": 1})");
    testsupport::HttpTestServer::Reply silent;
    silent.neverAnswer = true;
    server.Route("/silent", silent);
    // These bytes are sent in place of an HTTP response, so the reply already fails as a protocol
    // message, before any JSON is looked at.
    testsupport::HttpTestServer::Reply raw;
    raw.raw = "\x01\x02garbage";
    server.Route("/raw", raw);
    // The /silent route never answers, so its fetch can only end through this timeout. It is short
    // to keep the test quick.
    settings_.fetchTimeoutSeconds = 0.3;
    for (const char* path : {"/404", "/500", "/garbage", "/numbers", "/silent", "/raw"}) {
        SCOPED_TRACE(path);
        // The query stands for something private. The log line must name the path, so the bad
        // address can be found, but leave the query out.
        settings_.remoteSource = server.Url(std::string(path) + "?key=hidden");
        LocalRemoteConfig rc(settings_);
        auto got = Fetch(rc);
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->IsFaulted());
        EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Error);
        // Takes lines of every level, not just errors, so a failed fetch may log one line in
        // total. Draining also empties the log for the next path.
        auto lines = engine::Log::Drain();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(path), std::string::npos) << lines[0].text;
        EXPECT_EQ(lines[0].text.find("hidden"), std::string::npos) << "no query in log lines";
    }
}

TEST_F(LocalRemoteConfigTest, CacheExpirationZeroAlwaysGoesToTheSource) {
    testsupport::HttpTestServer server;
    server.Route("/config", 200, R"({"a": "1"})");
    settings_.remoteSource = server.Url("/config");
    LocalRemoteConfig rc(settings_);
    ASSERT_TRUE(Fetch(rc, 0)->IsCompleted());
    ASSERT_TRUE(Fetch(rc, 0)->IsCompleted());
    // The clock has not moved between the two fetches, so even a result of age zero is not reused
    // when the expiration is 0.
    EXPECT_EQ(server.RequestCount("/config"), 2);
    // Within the expiration the last fetch serves.
    ASSERT_TRUE(Fetch(rc, 3600)->IsCompleted());
    // The last fetch is 0 seconds old on the fixed clock, well under 3600, so the count stays at 2
    // while the fetch still completes as a success.
    EXPECT_EQ(server.RequestCount("/config"), 2);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(LocalRemoteConfigTest, ThrottlingFailsWithAReasonAndAnEndTime) {
    // Good values are present on purpose: the scripted outcome must win over them, and none of
    // them may reach activation.
    settings_.remoteValues = std::map<std::string, std::string>{{"a", "1"}};
    settings_.fetchOutcome = LocalFirebaseSettings::FetchOutcome::Throttled;
    settings_.throttleSeconds = 120;
    {
        LocalRemoteConfig rc(settings_);
        auto got = Fetch(rc);
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->IsFaulted());
        EXPECT_EQ(got->errors.at(0).code, firebase::kErrorThrottled);
        EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
        // The end is the fixed clock plus throttleSeconds in milliseconds: 120 * 1000 = 120000.
        EXPECT_EQ(rc.Info().throttledEndTimeMs, kNow + 120000);
        rc.ActivateAsync();
        EXPECT_EQ(rc.GetValue("a").Source(), ValueSource::StaticValue);
    }
    // An explicit end time takes precedence over throttleSeconds, which is still 120 here.
    settings_.throttleEndMs = kNow + 5;
    LocalRemoteConfig rc(settings_);
    ASSERT_TRUE(Fetch(rc));
    EXPECT_EQ(rc.Info().throttledEndTimeMs, kNow + 5);
}

TEST_F(LocalRemoteConfigTest, ScriptedFailureAndOfflineFailWithReasonError) {
    settings_.remoteValues = std::map<std::string, std::string>{{"a", "1"}};
    settings_.fetchOutcome = LocalFirebaseSettings::FetchOutcome::Failure;
    {
        LocalRemoteConfig rc(settings_);
        auto got = Fetch(rc);
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->IsFaulted());
        // Only throttling has a reason of its own; a scripted failure reports the general Error.
        EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Error);
    }
    settings_.fetchOutcome = LocalFirebaseSettings::FetchOutcome::Success;
    testsupport::HttpTestServer server;
    server.Route("/config", 200, R"({"a": "1"})");
    // The in-memory values must go, so that the fetch depends on the server and the offline state
    // can be seen to stop it.
    settings_.remoteValues.reset();
    settings_.remoteSource = server.Url("/config");
    net::Network::SetReachability(net::Reachability::None);
    LocalRemoteConfig rc(settings_);
    auto got = Fetch(rc);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsFaulted());
    // The route would have answered correctly. A count of zero shows that the fetch failed before
    // any request was sent.
    EXPECT_EQ(server.RequestCount("/config"), 0);
}

TEST_F(LocalRemoteConfigTest, AFetchThatNeverCompletesStaysPending) {
    settings_.remoteValues = std::map<std::string, std::string>{{"a", "1"}};
    settings_.fetchOutcome = LocalFirebaseSettings::FetchOutcome::Never;
    LocalRemoteConfig rc(settings_);
    // 600 frames are far more than any delay used here; at the 30 frames per half second seen in
    // the next test they make 10 seconds.
    EXPECT_FALSE(Fetch(rc, 0, 600));
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
}

TEST_F(LocalRemoteConfigTest, TheCompletionWaitsForTheFetchDelay) {
    settings_.remoteValues = std::map<std::string, std::string>{{"a", "1"}};
    settings_.fetchDelaySeconds = 0.5;
    LocalRemoteConfig rc(settings_);
    std::optional<TaskResult> got;
    // Starts at -1 so that a callback that never ran cannot be taken for a delivery in frame 0.
    int64_t frameDelivered = -1;
    // The frame counter may already have advanced in this process, so the delivery is measured
    // relative to this point.
    const int64_t start = engine::Time::frameCount();
    rc.FetchAsync(0, [&](TaskResult r) {
        got = r;
        frameDelivered = engine::Time::frameCount() - start;
    });
    // At 60 frames per second a delay of 0.5 seconds is 30 frames, so after 29 the fetch must
    // still be pending.
    Frames(29);
    EXPECT_FALSE(got);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
    Frames(2);
    ASSERT_TRUE(got);
    // Two frames were run after the first 29, so this pins the delivery to the first of them.
    EXPECT_EQ(frameDelivered, 30);
}

TEST_F(LocalRemoteConfigTest, ShuttingDownDuringAFetchDropsItsCompletion) {
    testsupport::HttpTestServer server;
    testsupport::HttpTestServer::Reply silent;
    silent.neverAnswer = true;
    server.Route("/silent", silent);
    settings_.remoteSource = server.Url("/silent");
    // Long enough that the fetch cannot time out by itself during the test; only the destructor
    // can end it.
    settings_.fetchTimeoutSeconds = 60;
    settings_.deliverOnTime = false;
    bool called = false;
    {
        LocalRemoteConfig rc(settings_);
        // The loop that follows waits until the server has seen the request, so the config is
        // destroyed with a fetch really under way and not before it began.
        rc.FetchAsync(0, [&](TaskResult) { called = true; });
        while (server.RequestCount("/silent") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }  // joins the worker after cancelling it
    // Gives a completion that was left queued the chance to run, which would set `called` after
    // its config is gone.
    Frames(3);
    EXPECT_FALSE(called);
}
