#pragma once
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/engine/player_prefs.h"
#include "platform/engine/saturating.h"
#include "sdk/remote_config/config_fetch_status.h"
#include "sdk/remote_config/remote_config_controller.h"
#include "sdk/remote_config/remote_config_helper.h"
#include "sdk/remote_config/remote_config_key.h"

namespace remote_config {

// A stored value under a remote key's name that follows the remote value
// once a fetch has finished, so the last known remote value is used on later
// starts before (or without) a new fetch. T is int, float, bool or text.
template <class T>
class PlayerPrefRemoteValue {
public:
    PlayerPrefRemoteValue(RemoteConfigKey key, T defaultValue) : _key(key), value(std::move(defaultValue)) {}

    // The stored value, the constructor's default when nothing is stored.
    T SavedData() const {
        const std::string name = ToString(_key);
        if constexpr (std::is_same_v<T, int>) return engine::PlayerPrefs::GetInt(name, value);
        else if constexpr (std::is_same_v<T, float>) return engine::PlayerPrefs::GetFloat(name, value);
        else if constexpr (std::is_same_v<T, bool>) return engine::PlayerPrefs::GetInt(name, value ? 1 : 0) != 0;
        else return engine::PlayerPrefs::GetString(name, value);
    }
    void SetSavedData(const T& v) const {
        const std::string name = ToString(_key);
        if constexpr (std::is_same_v<T, int>) engine::PlayerPrefs::SetInt(name, v);
        else if constexpr (std::is_same_v<T, float>) engine::PlayerPrefs::SetFloat(name, v);
        else if constexpr (std::is_same_v<T, bool>) engine::PlayerPrefs::SetInt(name, v ? 1 : 0);
        else engine::PlayerPrefs::SetString(name, v);
    }

    // After a finished fetch the store follows the remote value (the
    // default when the remote has none); the result is always the store.
    T Value() const {
        const auto status = SharedRemoteConfigController::FetchStatus;
        if (status == ConfigFetchStatus::Fetched || status == ConfigFetchStatus::FetchedFail) {
            if (RemoteConfigController::RemoteHasValue(_key)) {
                const T remote = Lookup();
                if (Differs(remote, SavedData())) SetSavedData(remote);
            } else {
                SetSavedData(value);
            }
        }
        return SavedData();
    }

    RemoteConfigKey key() const { return _key; }

protected:
    RemoteConfigKey _key;
    T value;  // the default

private:
    T Lookup() const {
        if constexpr (std::is_same_v<T, int>) return engine::Saturating::Clamp<int>(RemoteConfigHelper::GetValueInt(_key));
        else if constexpr (std::is_same_v<T, float>) return static_cast<float>(RemoteConfigHelper::GetValueDouble(_key));
        else if constexpr (std::is_same_v<T, bool>) return RemoteConfigHelper::GetValueBoolean(_key);
        else return RemoteConfigHelper::GetValueString(_key, true);
    }
    static bool Differs(const T& a, const T& b) {
        // Floats within 0.001 count as the same, so the store is not
        // rewritten for rounding noise.
        if constexpr (std::is_same_v<T, float>) return std::fabs(a - b) > 0.001f;
        else return a != b;
    }
};

}  // namespace remote_config
