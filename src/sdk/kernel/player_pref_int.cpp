/*
 * Works directly on the stored preference, holding no cached copy.
 */
#include "sdk/kernel/player_pref_int.h"

#include "platform/engine/player_prefs.h"

namespace kernel {

int PlayerPrefInt::Value() const { return engine::PlayerPrefs::GetInt(_name, 0); }

void PlayerPrefInt::SetValue(int value) {
    if (value == Value()) return;
    engine::PlayerPrefs::SetInt(_name, value);
    if (OnChanged) OnChanged(value);
}

// Compares truth, not the number: with 5 stored, setting true writes nothing and 5 stays.
void PlayerPrefInt::SetBoolValue(bool value) {
    if (value == BoolValue()) return;
    const int stored = value ? 1 : 0;
    engine::PlayerPrefs::SetInt(_name, stored);
    if (OnChanged) OnChanged(stored);
}

}  // namespace kernel
