/*
 * PlayerPrefs wraps each typed value in a PrefValue and hands it to the current backend, a
 * process-wide shared pointer that starts as a MemoryPrefsBackend. Typed reads fetch the value and
 * check its type tag before using it. The memory backend keeps its pairs sorted by key, and its
 * Get, Set and Delete find their place by binary search, so they depend on that order.
 */
#include "platform/engine/player_prefs.h"

#include <algorithm>

namespace engine {
namespace {
std::shared_ptr<IPrefsBackend>& Current() {
    static std::shared_ptr<IPrefsBackend> backend = std::make_shared<MemoryPrefsBackend>();
    return backend;
}
}  // namespace

// The reference does not own the backend: once SetBackend replaces it, it lasts only while someone
// holds a pointer from SharedBackend.
IPrefsBackend& PlayerPrefs::backend() { return *Current(); }
std::shared_ptr<IPrefsBackend> PlayerPrefs::SharedBackend() { return Current(); }

void PlayerPrefs::SetBackend(std::shared_ptr<IPrefsBackend> backend) {
    // Null is swapped for a fresh store here, so Current() is never null and backend() can
    // dereference it unchecked.
    Current() = backend ? std::move(backend) : std::make_shared<MemoryPrefsBackend>();
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    PrefValue v;
    return backend().Get(key, v) && v.type == PrefValue::Type::Int ? v.intValue : fallback;
}
float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    PrefValue v;
    // Nothing is converted: after SetInt stores 3, GetFloat on that key returns the fallback, not
    // 3.0.
    return backend().Get(key, v) && v.type == PrefValue::Type::Float ? v.floatValue : fallback;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    PrefValue v;
    return backend().Get(key, v) && v.type == PrefValue::Type::String ? v.stringValue : fallback;
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    PrefValue v;
    v.type = PrefValue::Type::Int;
    v.intValue = value;
    backend().Set(key, v);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    PrefValue v;
    v.type = PrefValue::Type::Float;
    v.floatValue = value;
    backend().Set(key, v);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    PrefValue v;
    v.type = PrefValue::Type::String;
    v.stringValue = value;
    backend().Set(key, v);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    PrefValue v;
    // The type is ignored, so HasKey can be true where a typed getter still returns its fallback.
    return backend().Get(key, v);
}
void PlayerPrefs::DeleteKey(const std::string& key) { backend().Delete(key); }
void PlayerPrefs::DeleteAll() { backend().DeleteAll(); }
std::vector<std::pair<std::string, PrefValue>> PlayerPrefs::All() { return backend().All(); }

bool MemoryPrefsBackend::Get(const std::string& key, PrefValue& out) const {
    auto it = std::lower_bound(values_.begin(), values_.end(), key, [](const auto& e, const std::string& k) { return e.first < k; });
    // lower_bound gives the first key not less than the one sought, which may be a different key,
    // so it is compared again. On a miss out stays untouched.
    if (it == values_.end() || it->first != key) return false;
    out = it->second;
    return true;
}
void MemoryPrefsBackend::Set(const std::string& key, const PrefValue& value) {
    auto it = std::lower_bound(values_.begin(), values_.end(), key, [](const auto& e, const std::string& k) { return e.first < k; });
    // An existing key has its whole value replaced, type tag included. A new key goes in at the
    // position found, which keeps the vector sorted and its keys unique: with a and c stored, b is
    // inserted before c.
    if (it != values_.end() && it->first == key)
        it->second = value;
    else
        values_.insert(it, {key, value});
}
void MemoryPrefsBackend::Delete(const std::string& key) {
    auto it = std::lower_bound(values_.begin(), values_.end(), key, [](const auto& e, const std::string& k) { return e.first < k; });
    if (it != values_.end() && it->first == key) values_.erase(it);
}
void MemoryPrefsBackend::DeleteAll() { values_.clear(); }
std::vector<std::pair<std::string, PrefValue>> MemoryPrefsBackend::All() const { return values_; }

}  // namespace engine
