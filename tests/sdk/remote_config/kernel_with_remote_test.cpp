/*
 * Drives the kernel together with the Firebase service and the remote-config component through
 * simulated frames, and checks registration, readiness, one-time user properties and JSON overlays
 * on game data. A test scripts the fake platform, calls Start, then steps frames so that the fetch
 * lands and the overlays reload. Restarts are played inside one test by tearing down, setting up
 * the headless base and calling ResetRun, which keeps PlayerPrefs; the stored overlay text and the
 * sent flag carry over that way. Platform settings belong after ResetRun, since it installs a new
 * platform.
 */
#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/player_prefs.h"
#include "platform/json/json_value.h"
#include "sdk/remote_config/base_remote_database.h"
#include "sdk/remote_config/remote_fixture.h"

using engine::PlayerPrefs;
using Outcome = sdktest::AutoFirebasePlatform::Outcome;

namespace {

// A game data asset with two fields an overlay may change.
class GameSetting : public kernel::DataAsset {
public:
    int lives = 3;
    std::string theme = "light";
    // The copy constructor duplicates both fields, so an overlay applied to the clone can't reach
    // the source asset.
    std::unique_ptr<kernel::DataAsset> Clone() const override { return std::make_unique<GameSetting>(*this); }
    void ApplyJson(const json::JsonValue& object) override {
        // A field missing from the object is left alone, and the current value is handed to AsInt
        // as its fallback. With lives 3, {"lives":5} gives lives 5 and leaves theme at "light".
        if (const auto* v = object.Find("lives")) lives = v->AsInt(lives);
        if (const auto* v = object.Find("theme")) theme = v->AsString(theme);
    }
};

class GameSettingRemote : public remote_config::BaseRemoteDatabase<GameSetting> {};

// The game's remote-parameter service registers under its base type.
class GameFireBase : public remote_config::FireBaseController {
public:
    // Reports the base type as the registration key, so Resolve with FireBaseController finds this
    // subclass.
    kernel::ServiceType GetThisType() const override {
        return kernel::ServiceType::Of<remote_config::FireBaseController>();
    }
};

class KernelWithRemoteTest : public sdktest::RemoteTest {};

TEST_F(KernelWithRemoteTest, ResolveOfTheBaseTypeReturnsTheGameSubclass) {
    Start<GameFireBase>([](remote_config::RemoteConfigController&) {});
    EXPECT_EQ(kernel::Kernel::Resolve<remote_config::FireBaseController>(), fb);
    EXPECT_EQ(kernel::Kernel::ResolveDirty<GameFireBase>(), fb);
    EXPECT_EQ(CountLog("SDK"), 1) << "each registered service's name is logged";
}

TEST_F(KernelWithRemoteTest, KernelBecomesReadyAfterTheFirstFetchWhateverItsOutcome) {
    platform->outcome = Outcome::Failure;
    Start();
    Frames(1);  // dependency check answered, fetch requested
    EXPECT_FALSE(fb->Initialized());
    EXPECT_FALSE(kernel::Kernel::IsReady());
    Frames(1);  // the failed fetch lands at the frame's start; the check runs after the updates
    EXPECT_TRUE(fb->Initialized());
    EXPECT_TRUE(kernel::Kernel::IsReady());
}

TEST_F(KernelWithRemoteTest, SystemPropertiesAreSentOncePerInstallationOnASuccessfulFetch) {
    engine::Application::SetSystemMemorySize(3500);
    platform->outcome = Outcome::Failure;
    Start();
    Frames(4);
    EXPECT_EQ(CountEvents("user_property", "system_memory"), 0) << "not on a failed fetch";
    EXPECT_EQ(PlayerPrefs::GetInt("logSystemState"), 0);

    // A restart of the app: SdkTest::SetUp is bypassed because it also resets the PlayerPrefs
    // backend, while the sent flag has to survive. ResetRun brings a new platform, so the Failure
    // set above no longer applies.
    TearDown();
    testsupport::HeadlessTest::SetUp();
    ResetRun();
    engine::Application::SetSystemMemorySize(3500);
    Start();
    Frames(4);
    int memory = 0, segment = 0;
    for (const auto& e : Events()) {
        if (e.kind != "user_property") continue;
        if (e.name == "system_memory") {
            ++memory;
            EXPECT_EQ(e.params[0].text, "3");
        }
        if (e.name == "device_segment") {
            ++segment;
            EXPECT_EQ(e.params[0].text, "mid_range_low");
        }
    }
    EXPECT_EQ(memory, 1);
    EXPECT_EQ(segment, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("logSystemState"), 1);

    TearDown();
    testsupport::HeadlessTest::SetUp();
    ResetRun();
    Start();
    Frames(4);
    EXPECT_EQ(CountEvents("user_property", "system_memory"), 0) << "later runs send nothing";
}

TEST_F(KernelWithRemoteTest, RemoteOverlayAppliesTheFetchedJsonOverACopyAndKeepsItForTheNextStart) {
    auto asset = std::make_shared<GameSetting>();
    platform->remote = {{"game_setting", R"({"lives":5})"}};
    GameSettingRemote* overlay = nullptr;
    // The overlay component is added while the object is still inactive. The kernel doesn't exist
    // yet at this point, so its lists are filled through kernelSetup, which Start calls after
    // adding the kernel and before activating the object.
    Start([&](remote_config::RemoteConfigController&) {
        overlay = go->AddComponent<GameSettingRemote>();
        overlay->remoteKey = remote_config::RemoteConfigDatabaseKey::game_setting;
        kernelSetup = [&](kernel::Kernel& k) {
            k.databases = {asset};
            k.remoteDatabases = {overlay};
        };
    });
    // Before the fetch: no overlay, the source asset answers.
    ASSERT_EQ(kernel::Kernel::Dict.size(), 1u);
    ASSERT_EQ(kernel::Kernel::RemoteDict.size(), 1u);
    EXPECT_EQ(kernel::Kernel::GetDatabase<GameSetting>(), asset.get());

    Frames(3);  // successful fetch: OnInitialized reloads the overlays
    ASSERT_TRUE(remote_config::FireBaseController::FireBaseRemoteReady);
    auto* remote = kernel::Kernel::GetDatabase<GameSetting>();
    ASSERT_NE(remote, asset.get());
    EXPECT_EQ(remote->lives, 5);
    EXPECT_EQ(remote->theme, "light") << "fields absent from the JSON keep the source's values";
    EXPECT_EQ(asset->lives, 3) << "the source asset is untouched";
    EXPECT_EQ(PlayerPrefs::GetString("game_setting"), R"({"lives":5})");

    // Next start, offline: the local copy still overlays.
    TearDown();
    testsupport::HeadlessTest::SetUp();
    ResetRun();
    // The new platform has no remote values and its fetch fails, so lives 5 can come from
    // PlayerPrefs alone; the source still holds 3.
    platform->outcome = Outcome::Failure;
    Start([&](remote_config::RemoteConfigController&) {
        overlay = go->AddComponent<GameSettingRemote>();
        kernelSetup = [&](kernel::Kernel& k) {
            k.databases = {asset};
            k.remoteDatabases = {overlay};
        };
    });
    Frames(3);
    auto* offline = kernel::Kernel::GetDatabase<GameSetting>();
    ASSERT_NE(offline, asset.get());
    EXPECT_EQ(offline->lives, 5);
}

TEST_F(KernelWithRemoteTest, RemoteWithoutValueDropsTheOverlayAndItsCopy) {
    auto asset = std::make_shared<GameSetting>();
    PlayerPrefs::SetString("game_setting", R"({"lives":9})");
    GameSettingRemote* overlay = nullptr;
    Start([&](remote_config::RemoteConfigController&) {
        overlay = go->AddComponent<GameSettingRemote>();
        kernelSetup = [&](kernel::Kernel& k) {
            k.databases = {asset};
            k.remoteDatabases = {overlay};
        };
    });
    EXPECT_EQ(kernel::Kernel::GetDatabase<GameSetting>()->lives, 9) << "the copy of an earlier run, before the fetch";
    // The fetch succeeds but carries no "game_setting" value, which removes both the overlay and
    // the stored text. A failed fetch, as in the restart of the test above, keeps them.
    Frames(3);
    EXPECT_EQ(kernel::Kernel::GetDatabase<GameSetting>(), asset.get());
    EXPECT_FALSE(PlayerPrefs::HasKey("game_setting"));
}

TEST_F(KernelWithRemoteTest, DamagedCopyIsSwallowedAndDuplicateDatabasesStopTheCreation) {
    auto asset = std::make_shared<GameSetting>();
    PlayerPrefs::SetString("game_setting", "not json");
    GameSettingRemote* overlay = nullptr;
    Start([&](remote_config::RemoteConfigController&) {
        overlay = go->AddComponent<GameSettingRemote>();
        kernelSetup = [&](kernel::Kernel& k) {
            k.databases = {asset};
            k.remoteDatabases = {overlay};
        };
    });
    auto* answer = kernel::Kernel::GetDatabase<GameSetting>();
    // Either the source or an unchanged clone would pass here; the test fixes the values, not the
    // address.
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->lives, 3) << "an unusable copy leaves the source values";
    // Databases are found by their own type: asking for the base class finds nothing.
    EXPECT_EQ(kernel::Kernel::GetDatabase<kernel::DataAsset>(), nullptr);

    TearDown();
    testsupport::HeadlessTest::SetUp();
    ResetRun();
    Start([&](remote_config::RemoteConfigController&) {
        // Both assets are GameSetting, so the second collides with the first. One error is logged
        // and no service gets registered.
        kernelSetup = [&](kernel::Kernel& k) { k.databases = {asset, std::make_shared<GameSetting>()}; };
    });
    EXPECT_EQ(CountLog("a second database of type", true), 1);
    EXPECT_TRUE(kernel::Kernel::Services.empty()) << "the rest of the creation did not run";
}

}  // namespace
