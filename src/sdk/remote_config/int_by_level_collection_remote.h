#pragma once
#include <optional>
#include <string>

#include "sdk/remote_config/int_by_level_collection.h"
#include "sdk/remote_config/remote_config_key.h"

namespace remote_config {

// An int level collection read from the remote value of `key`.
struct IntByLevelCollectionRemote : IntByLevelCollection {
    RemoteConfigKey key = RemoteConfigKey::by_level_condition_interstitial_time_gap;

    // Reads the remote JSON; an empty text keeps the current data. Returns
    // the reason when the JSON cannot be read (data is then left as it was).
    std::optional<std::string> Load();
};

}  // namespace remote_config
