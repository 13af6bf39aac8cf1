/*
 * Turns the remote text found under the collection's key into level pairs.
 */
#include "sdk/remote_config/string_by_level_collection_remote.h"

#include "sdk/remote_config/level_collection_json.h"
#include "sdk/remote_config/remote_config_helper.h"

namespace remote_config {

std::optional<std::string> StringByLevelCollectionRemote::Load() {
    const std::string text = RemoteConfigHelper::GetValueString(key, false);
    if (text.empty()) {
        data.reset();
        return std::nullopt;
    }
    std::string error;
    auto parsed = level_collection_json::ParseString(text, &error);
    // Returning before the assignment keeps the last good pairs; nullopt means either loaded or
    // cleared.
    if (!parsed) return error;
    data = std::move(*parsed);
    return std::nullopt;
}

}  // namespace remote_config
