/*
 * Checks the Firebase platform that runs on this machine without a server: the dependency check,
 * the installation id, the analytics switch and the default app. Requests are answered through
 * callbacks in a later frame, so each test asks, steps the fixture's frames and then looks at the
 * answer. An installation id is also kept in the data directory, which lets several platform
 * objects in one test play the part of successive runs. The analytics instance and the default app
 * are global, so tests that set them reset them at the end.
 */
#include "platform/firebase/local_firebase_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/firebase/analytics_service.h"
#include "platform/firebase/firebase_app.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

using firebase::DependencyStatus;
using firebase::LocalFirebasePlatform;
using firebase::LocalFirebaseSettings;
using firebase::TaskResult;

namespace {
class LocalFirebasePlatformTest : public testsupport::HeadlessTest {
protected:
    // Asks for the id and steps one frame. The result is empty if no answer came, so callers that
    // dereference it rely on the answer arriving within that frame.
    std::optional<std::pair<TaskResult, std::string>> RequestId(LocalFirebasePlatform& p) {
        std::optional<std::pair<TaskResult, std::string>> got;
        p.GetInstallationIdAsync([&](TaskResult r, std::string id) { got.emplace(r, id); });
        // The callback must not run inside the request itself, so code that asks may finish its
        // own setup first.
        EXPECT_FALSE(got);
        Frames(1);
        return got;
    }
};
}  // namespace

TEST_F(LocalFirebasePlatformTest, TheDependencyCheckAnswersTheConfiguredStatusAfterItsDelay) {
    LocalFirebaseSettings s;
    {
        LocalFirebasePlatform p(s);
        std::optional<DependencyStatus> got;
        p.CheckAndFixDependenciesAsync([&](DependencyStatus d) { got = d; });
        EXPECT_FALSE(got);
        // With no delay configured the answer still waits for the next frame.
        Frames(1);
        EXPECT_EQ(got, DependencyStatus::Available);
    }
    s.dependencyStatus = DependencyStatus::UnavailableOther;
    s.dependencyDelaySeconds = 1;
    LocalFirebasePlatform p(s);
    std::optional<DependencyStatus> got;
    p.CheckAndFixDependenciesAsync([&](DependencyStatus d) { got = d; });
    // The delay of one second must end after frame 59 and no later than frame 61; the gap leaves
    // room for rounding in the summed frame times.
    Frames(59);
    EXPECT_FALSE(got);
    Frames(2);
    EXPECT_EQ(got, DependencyStatus::UnavailableOther);
    EXPECT_STREQ(firebase::DependencyStatusName(*got), "UnavailableOther");
}

TEST_F(LocalFirebasePlatformTest, TheInstallationIdIsMadeOnceAndKept) {
    testsupport::TempDir dir;
    LocalFirebaseSettings s;
    s.dataDir = dir.Path().string();
    std::string first;
    {
        LocalFirebasePlatform p(s);
        auto got = RequestId(p);
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->first.IsCompleted());
        first = got->second;
        EXPECT_EQ(first.size(), 22u);
        // A second request to the same object gets the same id, not a new one.
        EXPECT_EQ(RequestId(p)->second, first);
    }
    // A new object with the same data directory has just the file to learn the id from.
    LocalFirebasePlatform again(s);
    EXPECT_EQ(RequestId(again)->second, first);  // the next run
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "firebase_installation_id"));

    // A damaged id file gets a new id, kept from then on.
    std::ofstream(dir.File("firebase_installation_id")) << "x";
    LocalFirebasePlatform fresh(s);
    const std::string second = RequestId(fresh)->second;
    // The single character in the file is not accepted as an id, so a new one of the usual 22
    // characters is made.
    EXPECT_EQ(second.size(), 22u);
    EXPECT_NE(second, first);
    // Yet another object reads the replacement back, which proves that it was written over the
    // damaged file. The temporary lives until the end of the full expression, long enough for the
    // request.
    EXPECT_EQ(RequestId(*std::make_unique<LocalFirebasePlatform>(s))->second, second);
}

TEST_F(LocalFirebasePlatformTest, InstallationsCanBeFixedOrFail) {
    LocalFirebaseSettings s;
    s.installationId = "scripted-id";
    {
        LocalFirebasePlatform p(s);
        // A configured id is returned as it is, without the 22 characters of a generated one.
        EXPECT_EQ(RequestId(p)->second, "scripted-id");
    }
    // The fixed id is still set, so this also shows that the failure setting takes precedence over
    // it.
    s.installationsFail = true;
    LocalFirebasePlatform p(s);
    auto got = RequestId(p);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->first.IsFaulted());
    EXPECT_EQ(got->first.errors.at(0).code, firebase::kErrorInstallations);
    // A failed request hands over an empty id together with the error.
    EXPECT_TRUE(got->second.empty());
}

TEST_F(LocalFirebasePlatformTest, AnUnwritableDataDirectoryKeepsTheIdForTheRunWithOneLine) {
    testsupport::TempDir dir;
    std::ofstream(dir.File("file")) << "x";
    LocalFirebaseSettings s;
    // Nothing can be created below a plain file, so storing the id is bound to fail.
    s.dataDir = dir.File("file");  // a file, not a folder
    engine::Log::Clear();
    LocalFirebasePlatform p(s);
    const std::string id = RequestId(p)->second;
    EXPECT_EQ(id.size(), 22u);
    EXPECT_EQ(RequestId(p)->second, id);
    // One line for two requests: the id stays in memory and the failed write is not reported
    // again.
    EXPECT_EQ(engine::Log::Drain().size(), 1u);
}

TEST_F(LocalFirebasePlatformTest, TheAnalyticsSwitchIsRememberedAndReachesTheAnalyticsService) {
    // Records just the collection switch; the other calls are empty because the interface requires
    // them.
    struct Recorder : firebase::IAnalytics {
        std::vector<bool> switches;
        void SetAnalyticsCollectionEnabled(bool enabled) override { switches.push_back(enabled); }
        void LogEvent(const std::string&, const std::vector<firebase::AnalyticsParameter>&) override {}
        void SetUserProperty(const std::string&, const std::string&) override {}
        void SetUserId(const std::string&) override {}
    };
    auto recorder = std::make_shared<Recorder>();
    firebase::Analytics::SetInstance(recorder);
    LocalFirebasePlatform p(LocalFirebaseSettings{});
    EXPECT_TRUE(p.analyticsCollectionEnabled());  // on until switched off
    p.SetAnalyticsCollectionEnabled(false);
    EXPECT_FALSE(p.analyticsCollectionEnabled());
    p.SetAnalyticsCollectionEnabled(true);
    EXPECT_TRUE(p.analyticsCollectionEnabled());
    // The initial enabled state is not sent to the service, so the list holds the two explicit
    // calls in their order.
    EXPECT_EQ(recorder->switches, (std::vector<bool>{false, true}));
    // The instance is global and would otherwise keep the recorder for later tests.
    firebase::Analytics::SetInstance(nullptr);
}

TEST_F(LocalFirebasePlatformTest, TheDefaultAppIsLocalAndOfflineUntilOneIsInstalled) {
    firebase::FirebaseApp::SetDefaultInstance(nullptr);
    auto& app = firebase::FirebaseApp::DefaultInstance();
    // Two calls must give the same object, or state kept in the default app would be lost between
    // uses.
    EXPECT_EQ(&app, &firebase::FirebaseApp::DefaultInstance());
    std::optional<TaskResult> got;
    app.remoteConfig().FetchAsync(0, [&](TaskResult r) { got = r; });
    Frames(1);
    ASSERT_TRUE(got);
    // No remote values or source were configured for this app, so the fetch ends in an error
    // instead of staying unanswered.
    EXPECT_TRUE(got->IsFaulted());

    auto mine = std::make_shared<LocalFirebasePlatform>(LocalFirebaseSettings{});
    firebase::FirebaseApp::SetDefaultInstance(mine);
    // The installed object itself is returned, not a copy, so a test can keep its own pointer and
    // watch it.
    EXPECT_EQ(&firebase::FirebaseApp::DefaultInstance(), mine.get());
    firebase::FirebaseApp::SetDefaultInstance(nullptr);
}
