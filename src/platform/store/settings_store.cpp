/*
 * Builds the typed getters and setters on the backend's Get and Set, which carry a PrefValue with
 * a type tag. Setters fill the tag and the one matching field; getters return that field only when
 * the tag agrees.
 */
#include "platform/store/settings_store.h"

namespace store {

using engine::PrefValue;

int ISettingsStore::GetInt(const std::string& key, int fallback) const {
    PrefValue v;
    // No conversion between types: with 2.5 stored as a float, GetInt with fallback 3 gives 3.
    return Get(key, v) && v.type == PrefValue::Type::Int ? v.intValue : fallback;
}

float ISettingsStore::GetFloat(const std::string& key, float fallback) const {
    PrefValue v;
    return Get(key, v) && v.type == PrefValue::Type::Float ? v.floatValue : fallback;
}

std::string ISettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    PrefValue v;
    return Get(key, v) && v.type == PrefValue::Type::String ? v.stringValue : fallback;
}

void ISettingsStore::SetInt(const std::string& key, int value) {
    PrefValue v;
    v.type = PrefValue::Type::Int;
    v.intValue = value;
    Set(key, v);
}

void ISettingsStore::SetFloat(const std::string& key, float value) {
    PrefValue v;
    v.type = PrefValue::Type::Float;
    v.floatValue = value;
    Set(key, v);
}

void ISettingsStore::SetString(const std::string& key, const std::string& value) {
    PrefValue v;
    v.type = PrefValue::Type::String;
    v.stringValue = value;
    Set(key, v);
}

bool ISettingsStore::HasKey(const std::string& key) const {
    // Counts a value of whatever type, so a typed getter can still return its fallback for a key
    // that exists.
    PrefValue v;
    return Get(key, v);
}

}  // namespace store
