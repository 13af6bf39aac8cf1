#pragma once
#include "platform/store/settings_store.h"

namespace store {

// Settings that live as long as the object: unit tests, and the copy the
// disk store keeps (and falls back to when its file cannot be written).
class MemorySettingsStore : public ISettingsStore {
public:
    bool Get(const std::string& key, engine::PrefValue& out) const override { return values_.Get(key, out); }
    void Set(const std::string& key, const engine::PrefValue& value) override { values_.Set(key, value); }
    void Delete(const std::string& key) override { values_.Delete(key); }
    void DeleteAll() override { values_.DeleteAll(); }
    // Sorted by key.
    std::vector<std::pair<std::string, engine::PrefValue>> All() const override { return values_.All(); }

private:
    engine::MemoryPrefsBackend values_;
};

}  // namespace store
