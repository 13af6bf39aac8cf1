#pragma once
#include <memory>
#include <string>

#include "platform/engine/player_prefs.h"
#include "platform/store/settings_store.h"

namespace web {

// The settings in the page's synchronous storage (localStorage): read once
// when opened, then every write committed through at once. The page keeps
// text (PrefText). A write the page refuses (full, blocked) gives one log
// line, and the settings stay in memory for the rest of the run.
class WebSettingsStore : public store::ISettingsStore {
public:
    static std::shared_ptr<WebSettingsStore> Open();

    bool Get(const std::string& key, engine::PrefValue& out) const override { return values_.Get(key, out); }
    void Set(const std::string& key, const engine::PrefValue& value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, engine::PrefValue>> All() const override { return values_.All(); }

    bool writable() const { return writable_; }

private:
    void WriteFailed();

    engine::MemoryPrefsBackend values_;
    bool writable_ = true;
};

}  // namespace web
