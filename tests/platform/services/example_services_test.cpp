/*
 * Loads the example services file into a registry and runs a local remote config on the result.
 * The sections must be registered before the file is applied, and the settings must be filled
 * before the remote config is built from them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/log.h"
#include "platform/firebase/local_remote_config.h"
#include "platform/net/network.h"
#include "platform/services/network_section.h"
#include "platform/services/services_registry.h"
#include "support/headless_fixture.h"

// The example services file beside this test shows the format; it must
// stay valid and mean what it says.
class ExampleServicesFile : public testsupport::HeadlessTest {};

TEST_F(ExampleServicesFile, LoadsAndDrivesTheLocalRemoteConfig) {
    const std::string path = std::string(BP_SOURCE_DIR) + "/tests/platform/services/example_services.json";
    services::ServicesRegistry registry;
    services::RegisterNetworkSection(registry);
    firebase::LocalFirebaseSettings settings;
    // The registry writes into settings through this pointer, so the object must still exist when
    // the file is applied.
    firebase::RegisterFirebaseSection(registry, &settings);
    engine::Log::Clear();
    auto error = registry.ApplyFile(path);
    ASSERT_FALSE(error) << error->ToString();
    EXPECT_EQ(engine::Log::Drain().size(), 1u);  // the ignored "admob" section
    EXPECT_EQ(net::Network::reachability(), net::Reachability::Wifi);
    EXPECT_EQ(settings.fetchDelaySeconds, 0.5);

    settings.deliverOnTime = true;
    firebase::LocalRemoteConfig rc(settings);
    std::optional<firebase::TaskResult> got;
    rc.FetchAsync(0, [&](firebase::TaskResult r) { got = r; });
    // The file sets a delay of 0.5 seconds: after 0.45 nothing may have arrived, after 0.55 the
    // result must be there.
    Seconds(0.45);
    EXPECT_FALSE(got);
    Seconds(0.1);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsCompleted());
    // Fetched values are activated before they are read.
    rc.ActivateAsync();
    EXPECT_EQ(rc.GetValue("interstitial_time_gap").LongValue(), 40);
    EXPECT_TRUE(rc.GetValue("show_banner_enable").BooleanValue());
}
