#pragma once
#include <string>

#include "sdk/remote_config/player_pref_remote_value.h"

namespace remote_config {

// A stored float under a remote key's name that follows the remote value.
class PlayerPrefRemoteFloat : public PlayerPrefRemoteValue<float> {
public:
    PlayerPrefRemoteFloat(RemoteConfigKey key, float defaultValue) : PlayerPrefRemoteValue(key, defaultValue) {}
};

}  // namespace remote_config
