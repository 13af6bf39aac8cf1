/*
 * Keeps one text in the preference store; the object itself holds only the key.
 */
#include "sdk/kernel/player_pref_string.h"

#include "platform/engine/player_prefs.h"

namespace kernel {

using engine::PlayerPrefs;

PlayerPrefString::PlayerPrefString(std::string name, const std::string& defaultValue) : _name(std::move(name)) {
    if (!PlayerPrefs::HasKey(_name)) PlayerPrefs::SetString(_name, defaultValue);
}

bool PlayerPrefString::Exist() const { return PlayerPrefs::HasKey(_name) && !Value().empty(); }

std::string PlayerPrefString::Value() const { return PlayerPrefs::GetString(_name, ""); }

void PlayerPrefString::SetValue(const std::string& value) {
    if (value == Value()) return;  // absent reads as ""
    PlayerPrefs::SetString(_name, value);
}

// Removes the key itself instead of storing empty text, so constructing another object with the
// same name stores its default again.
void PlayerPrefString::Clear() { PlayerPrefs::DeleteKey(_name); }

}  // namespace kernel
