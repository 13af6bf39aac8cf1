/*
 * Supplies the default of a remote config key and keeps the last fetched value in the player
 * preferences. SavePlayerPref copies a fetched value into the store, and the getters prefer that
 * copy over the built-in default when the caller allows it. Both sides share PlayerPrefKey and
 * must agree on the stored form of each type.
 */
#include "sdk/remote_config/base_remote_config_default.h"

#include "platform/engine/player_prefs.h"
#include "platform/engine/saturating.h"
#include "platform/engine/wiring_assert.h"
#include "sdk/remote_config/remote_config_controller.h"
#include "sdk/remote_config/shared_remote_config_controller.h"

namespace remote_config {

using engine::PlayerPrefs;

int BaseRemoteConfigDefault::GetDefaultInt(bool playerPrefsOr) const {
    const std::string key = PlayerPrefKey();
    if (playerPrefsOr && PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key, defaultInt);
    return defaultInt;
}

bool BaseRemoteConfigDefault::GetDefaultBoolean(bool playerPrefsOr) const {
    const std::string key = PlayerPrefKey();
    // Booleans are stored as ints, matching what SavePlayerPref writes; any nonzero value reads as
    // true.
    if (playerPrefsOr && PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key, defaultBoolean ? 1 : 0) != 0;
    return defaultBoolean;
}

float BaseRemoteConfigDefault::GetDefaultFloat(bool playerPrefsOr) const {
    const std::string key = PlayerPrefKey();
    if (playerPrefsOr && PlayerPrefs::HasKey(key)) return PlayerPrefs::GetFloat(key, defaultFloat);
    return defaultFloat;
}

std::string BaseRemoteConfigDefault::GetDefaultString(bool playerPrefsOr) const {
    const std::string key = PlayerPrefKey();
    if (playerPrefsOr && PlayerPrefs::HasKey(key)) return PlayerPrefs::GetString(key, defaultString);
    return defaultString;
}

void BaseRemoteConfigDefault::SavePlayerPref() const {
    const std::string key = GetKey();
    // Without a completed fetch, or when the remote has no value for the key, the earlier saved
    // value is left untouched.
    if (SharedRemoteConfigController::FetchStatus != ConfigFetchStatus::Fetched) return;
    if (!RemoteConfigController::RemoteHasValue(key)) return;
    const auto value = RemoteConfigController::GetValue(key);
    switch (dataType) {
        case DataType::String:
            PlayerPrefs::SetString(PlayerPrefKey(), value.StringValue());
            return;
        case DataType::Int:
            // The remote number is 64-bit while the preference is an int: 3000000000 is stored as
            // 2147483647, where a plain cast would wrap negative.
            PlayerPrefs::SetInt(PlayerPrefKey(), engine::Saturating::Clamp<int32_t>(value.LongValue()));
            return;
        case DataType::Float:
            PlayerPrefs::SetFloat(PlayerPrefKey(), static_cast<float>(value.DoubleValue()));
            return;
        case DataType::Boolean:
            PlayerPrefs::SetInt(PlayerPrefKey(), value.BooleanValue() ? 1 : 0);
            return;
        case DataType::Json:
            return;  // the asset is the default; a fetched JSON is read live
    }
    BP_ASSERT(false, "a remote default was declared with a DataType outside its enumeration");
}

}  // namespace remote_config
