#pragma once
#include <string>

#include "platform/firebase/config_value.h"
#include "sdk/remote_config/remote_config_key.h"
#include "sdk/remote_config/shared_remote_config_controller.h"

namespace remote_config {

// The remote-config component the SDK's service holds; adds the background
// refetch when the app is paused, at most once per 300 s of uptime.
class RemoteConfigController : public SharedRemoteConfigController {
public:
    // The last 300 s slot of uptime in which a background refetch started.
    int fetchTime = 0;

    void OnApplicationPause(bool paused) override;
    // The refetch rule on its own: `uptimeSeconds` since start-up.
    void BackgroundRefetch(double uptimeSeconds);

    // A usable remote value: a fetch has finished and the value's text is
    // not empty.
    static bool RemoteHasValue(RemoteConfigKey key);
    static bool RemoteHasValue(const std::string& key);
    // The platform's current value (the registered default when nothing
    // fetched is active). The key form complains when no fetch has finished.
    static firebase::ConfigValue GetValue(RemoteConfigKey key);
    static firebase::ConfigValue GetValue(const std::string& key);
};

}  // namespace remote_config
