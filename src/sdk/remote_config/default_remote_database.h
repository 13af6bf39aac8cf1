#pragma once
#include <vector>

#include "sdk/remote_config/remote_config_default_by_key.h"
#include "sdk/remote_config/remote_config_key.h"

namespace remote_config {

// Default entries shared by the maker's games, and the keys that carry
// level collections.
struct DefaultRemoteDatabase {
    std::vector<RemoteConfigDefaultByKey> defaultConfigs;
    std::vector<RemoteConfigKey> listIntCollectionKeys;
    std::vector<RemoteConfigKey> listStringCollectionKeys;
};

}  // namespace remote_config
