/*
 * Parses into a temporary and assigns data only on success, so unreadable text cannot leave it
 * half replaced; a result without an error also covers empty text.
 */
#include "sdk/remote_config/int_by_level_collection_remote.h"

#include "sdk/remote_config/level_collection_json.h"
#include "sdk/remote_config/remote_config_helper.h"

namespace remote_config {

std::optional<std::string> IntByLevelCollectionRemote::Load() {
    const std::string text = RemoteConfigHelper::GetValueString(key, true);
    if (text.empty()) return std::nullopt;
    std::string error;
    auto parsed = level_collection_json::ParseInt(text, &error);
    if (!parsed) return error;
    data = std::move(*parsed);
    return std::nullopt;
}

}  // namespace remote_config
