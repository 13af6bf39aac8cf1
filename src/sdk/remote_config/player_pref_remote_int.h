#pragma once
#include <string>

#include "sdk/remote_config/player_pref_remote_value.h"

namespace remote_config {

// A stored int under a remote key's name that follows the remote value.
class PlayerPrefRemoteInt : public PlayerPrefRemoteValue<int> {
public:
    PlayerPrefRemoteInt(RemoteConfigKey key, int defaultValue) : PlayerPrefRemoteValue(key, defaultValue) {}
};

}  // namespace remote_config
