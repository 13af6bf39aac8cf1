#pragma once
#include <string>

#include "sdk/remote_config/player_pref_remote_value.h"

namespace remote_config {

// A stored bool under a remote key's name that follows the remote value.
class PlayerPrefRemoteBool : public PlayerPrefRemoteValue<bool> {
public:
    PlayerPrefRemoteBool(RemoteConfigKey key, bool defaultValue) : PlayerPrefRemoteValue(key, defaultValue) {}
};

}  // namespace remote_config
