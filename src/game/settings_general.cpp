/*
 * Reads and writes the game's settings directly in the engine's PlayerPrefs, keeping no copy here.
 * Getters go through two helpers that store the default when a key is missing, so even a read can
 * change the store; setters pass the value on without a range check.
 */
#include "game/settings_general.h"

#include "platform/engine/player_prefs.h"
#include "platform/engine/saturating.h"

namespace game {
namespace {

// The fallback is written only while the key is absent, so changing a default later doesn't affect
// a store where the getter has already run.
int ReadInt(const char* key, int fallback) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        engine::PlayerPrefs::SetInt(key, fallback);
        return fallback;
    }
    return engine::PlayerPrefs::GetInt(key, fallback);
}

std::string ReadText(const char* key, const std::string& fallback) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        engine::PlayerPrefs::SetString(key, fallback);
        return fallback;
    }
    return engine::PlayerPrefs::GetString(key, fallback);
}

}  // namespace

int Brava_SettingsGeneral::GetBest() { return ReadInt(kBest, 0); }
void Brava_SettingsGeneral::SetBest(int value) { engine::PlayerPrefs::SetInt(kBest, value); }
int Brava_SettingsGeneral::GetTimePlay() { return ReadInt(kTimePlay, 0); }
void Brava_SettingsGeneral::SetTimePlay(int value) { engine::PlayerPrefs::SetInt(kTimePlay, value); }
// With no stored count, the getter first writes 0, then the raised value replaces it. A plain + 1
// would be undefined at the largest int.
void Brava_SettingsGeneral::RaiseTimePlay() { SetTimePlay(engine::Saturating::Increment(GetTimePlay())); }
int Brava_SettingsGeneral::GetContinue() { return ReadInt(kContinue, 0); }
void Brava_SettingsGeneral::SetContinue(int value) { engine::PlayerPrefs::SetInt(kContinue, value); }
std::string Brava_SettingsGeneral::GetContinueData() { return ReadText(kContinueData, ""); }
void Brava_SettingsGeneral::SetContinueData(const std::string& value) {
    engine::PlayerPrefs::SetString(kContinueData, value);
}
// Unlike the other integers here, this one defaults to 1, so sound starts on.
int Brava_SettingsGeneral::GetSound() { return ReadInt(kSound, 1); }
void Brava_SettingsGeneral::SetSound(int value) { engine::PlayerPrefs::SetInt(kSound, value); }
int Brava_SettingsGeneral::GetTimePlayForDuration() { return ReadInt(kTimePlayDuration, 0); }
void Brava_SettingsGeneral::SetTimePlayForDuration(int value) {
    engine::PlayerPrefs::SetInt(kTimePlayDuration, value);
}
int Brava_SettingsGeneral::GetDuration_Avg() { return ReadInt(kDurationAvg, 0); }
void Brava_SettingsGeneral::SetDuration_Avg(int value) { engine::PlayerPrefs::SetInt(kDurationAvg, value); }

}  // namespace game
