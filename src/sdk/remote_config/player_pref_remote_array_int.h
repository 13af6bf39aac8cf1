#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/remote_config/remote_config_key.h"

namespace remote_config {

// A stored int array under a key, as decimals joined by "," (3,10,25),
// replaced by the remote text after a successful fetch.
class PlayerPrefRemoteArrayInt {
public:
    PlayerPrefRemoteArrayInt(RemoteConfigKey key, std::vector<int> defaultValue);
    PlayerPrefRemoteArrayInt(std::string key, std::vector<int> defaultValue);

    // The stored array, the default when nothing is stored.
    std::vector<int> SavedData() const;
    // Only after a successful fetch with a non-empty remote text that
    // differs from the stored one is the remote text stored; the result is
    // the store. The default is never written back.
    std::vector<int> Value() const;

    const std::string& key() const { return _key; }

    static std::string Encode(const std::vector<int>& values);
    // Nothing when a piece is not a 32-bit decimal integer.
    static std::optional<std::vector<int>> Decode(std::string_view text);

private:
    std::string _key;
    std::vector<int> defaultValue;
};

}  // namespace remote_config
