#pragma once
#include <string>

#include "platform/engine/player_prefs.h"

namespace store {

// The persistent key-value settings: per key an int, a float or a text.
// Implementations are engine prefs backends, so the one the app opens is
// handed straight to engine::PlayerPrefs::SetBackend. The typed helpers read
// a key as another type than it holds as absent: the caller's fallback.
class ISettingsStore : public engine::IPrefsBackend {
public:
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key) { Delete(key); }
};

}  // namespace store
