/*
 * Runs the fetch against a small HTTP server owned by the fixture, once with a valid JSON answer
 * and once with a body that is not JSON. A test adds its route, installs a platform pointing at
 * that route's URL and only then calls Start. A real answer takes an unknown number of frames, so
 * the tests pump frames until the fetch status is final and then check lookups and flags.
 */
#include <gtest/gtest.h>

#include "platform/engine/player_prefs.h"
#include "platform/firebase/firebase_app.h"
#include "platform/firebase/local_firebase_platform.h"
#include "sdk/remote_config/remote_config_helper.h"
#include "sdk/remote_config/remote_fixture.h"
#include "support/http_test_server.h"

using engine::PlayerPrefs;

namespace {

// The whole road over a real socket: the local Firebase platform fetches the
// remote values from a server on 127.0.0.1, the kernel gets ready, lookups
// answer with the fetched values and the copies are stored.
class HttpFetchTest : public sdktest::RemoteTest {
protected:
    // Belongs to the fixture so that it is still there to answer while frames run.
    testsupport::HttpTestServer server;

    void UseServer(const std::string& path) {
        firebase::LocalFirebaseSettings settings;
        settings.remoteSource = server.Url(path);
        settings.deliverOnTime = true;
        settings.fetchTimeoutSeconds = 5;
        settings.installationId = "local-id";
        // Replaces the default platform instance, so it must run before Start, which begins using
        // the platform.
        firebase::FirebaseApp::SetDefaultInstance(std::make_shared<firebase::LocalFirebasePlatform>(settings));
    }
    // Each default differs from the value the server sends (3 and 7, 0.5 and 0.25, false and
    // true), so a lookup that fell back to its default would be noticed.
    void Defaults(remote_config::RemoteConfigController& c) {
        c.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::start_level_show_interstitial, 3);
        c.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::interstitial_time_gap, 0.5f);
        c.defaultConfigs.emplace_back(remote_config::RemoteConfigKey::show_banner_enable, false);
    }
    // Frames until the first fetch has finished (bounded).
    void RunUntilFetched() {
        // When the limit is reached the loop simply ends; the status check in the test then fails
        // instead of the run hanging.
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            const auto s = remote_config::SharedRemoteConfigController::FetchStatus;
            if (s == remote_config::ConfigFetchStatus::Fetched || s == remote_config::ConfigFetchStatus::FetchedFail)
                break;
        }
        // The kernel gets ready after the fetch has ended, so it is given one more frame.
        Frames(1);
    }
};

TEST_F(HttpFetchTest, FetchesRemoteValuesOverHttp) {
    // Numbers and bools are sent as JSON strings, and the lookups convert them by type.
    server.Route("/rc.json", 200,
                 R"({"start_level_show_interstitial":"7","interstitial_time_gap":"0.25","show_banner_enable":"true"})");
    UseServer("/rc.json");
    Start([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    RunUntilFetched();
    // Pumping many frames must not cause further requests.
    EXPECT_EQ(server.RequestCount("/rc.json"), 1);
    ASSERT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::Fetched);
    EXPECT_TRUE(kernel::Kernel::IsReady());
    EXPECT_EQ(
        remote_config::RemoteConfigHelper::GetValueInt(remote_config::RemoteConfigKey::start_level_show_interstitial),
        7);
    // 0.25 is exact as a float too, so no cast is needed for the comparison.
    EXPECT_DOUBLE_EQ(
        remote_config::RemoteConfigHelper::GetValueDouble(remote_config::RemoteConfigKey::interstitial_time_gap), 0.25);
    EXPECT_TRUE(remote_config::RemoteConfigHelper::GetValueBoolean(remote_config::RemoteConfigKey::show_banner_enable));
    EXPECT_EQ(PlayerPrefs::GetInt("remote_value_start_level_show_interstitial"), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("remote_value_interstitial_time_gap"), 0.25f);
    EXPECT_EQ(fb->FirebaseInstanceId, "local-id");
}

TEST_F(HttpFetchTest, GarbageAnswerFailsTheFetchAndDefaultsServe) {
    // The status is 200 on purpose: the fetch has to fail because of the body, not because of the
    // HTTP answer.
    server.Route("/bad.json", 200, "<html>not json</html>");
    UseServer("/bad.json");
    Start([&](remote_config::RemoteConfigController& c) { Defaults(c); });
    RunUntilFetched();
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::FetchedFail);
    // A failed fetch still completes initialisation; only FireBaseRemoteReady, checked last,
    // depends on success.
    EXPECT_TRUE(fb->Initialized());
    EXPECT_EQ(
        remote_config::RemoteConfigHelper::GetValueInt(remote_config::RemoteConfigKey::start_level_show_interstitial),
        3);
    EXPECT_FALSE(remote_config::FireBaseController::FireBaseRemoteReady);
}

}  // namespace
