#pragma once
#include <optional>
#include <string>

#include "sdk/remote_config/remote_config_key.h"
#include "sdk/remote_config/string_by_level_collection.h"

namespace remote_config {

// A text level collection read from the remote value of `key`.
struct StringByLevelCollectionRemote : StringByLevelCollection {
    RemoteConfigKey key = RemoteConfigKey::by_level_condition_admob_banner_id;

    // Reads the remote JSON; an empty text clears the data. Returns the
    // reason when the JSON cannot be read (data is then left as it was).
    std::optional<std::string> Load();
};

}  // namespace remote_config
