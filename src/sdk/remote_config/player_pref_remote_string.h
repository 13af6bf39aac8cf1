#pragma once
#include <string>

#include "sdk/remote_config/player_pref_remote_value.h"

namespace remote_config {

// A stored string under a remote key's name that follows the remote value.
class PlayerPrefRemoteString : public PlayerPrefRemoteValue<std::string> {
public:
    PlayerPrefRemoteString(RemoteConfigKey key, std::string defaultValue) : PlayerPrefRemoteValue(key, std::move(defaultValue)) {}
    PlayerPrefRemoteString(RemoteConfigKey key, const char* defaultValue)
        : PlayerPrefRemoteValue(key, std::string(defaultValue ? defaultValue : "")) {}

    // Value, or the constructor's default when that is empty.
    std::string DefaultValueWhenEmpty() const {
        std::string v = Value();
        return v.empty() ? value : v;
    }
};

}  // namespace remote_config
