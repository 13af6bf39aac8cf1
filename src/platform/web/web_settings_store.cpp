/*
 * Keeps settings in memory and mirrors each change to the page's storage as text. Open fills the
 * memory copy once; after that reads are answered from memory alone. Set and Delete change memory
 * first and then the page, and the first refused write turns the mirroring off through writable_.
 */
#include "platform/web/web_settings_store.h"

#include "platform/engine/log.h"
#include "platform/web/pref_text.h"
#include "platform/web/web_imports.h"

namespace web {
namespace {
// A text the page holds, through the two-step length protocol of its imports.
template <class Read>
bool ReadText(Read read, std::string& out) {
    // The page answers with the full length, even when it exceeds the buffer. A text of 300 bytes
    // makes the first read return 300, the buffer grows to that size and a second read fills it;
    // one of 256 fits at once.
    out.assign(256, '\0');
    int32_t n = read(out.data(), static_cast<uint32_t>(out.size()));
    if (n < 0) return false;
    if (static_cast<size_t>(n) > out.size()) {
        out.assign(static_cast<size_t>(n), '\0');
        n = read(out.data(), static_cast<uint32_t>(out.size()));
        // A second answer that is negative or again too long counts as failure instead of looping.
        if (n < 0 || static_cast<size_t>(n) > out.size()) return false;
    }
    out.resize(static_cast<size_t>(n));
    return true;
}
}  // namespace

std::shared_ptr<WebSettingsStore> WebSettingsStore::Open() {
    auto store = std::make_shared<WebSettingsStore>();
    const int32_t count = bp_store_count();
    int skipped = 0;
    for (int32_t i = 0; i < count; ++i) {
        std::string key, text;
        if (!ReadText([i](char* out, uint32_t cap) { return bp_store_key(i, out, cap); }, key)) continue;
        engine::PrefValue value;
        const bool read = ReadText(
            [&key](char* out, uint32_t cap) { return bp_store_get(key.data(), static_cast<uint32_t>(key.size()), out, cap); },
            text);
        if (read && PrefText::Decode(text, value)) {
            // Goes straight to the memory copy, since Set would write the entry back to the page.
            store->values_.Set(key, value);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0)
        engine::Log::Error("Settings store: skipped " + std::to_string(skipped) + " unreadable entries in the page's storage");
    return store;
}

void WebSettingsStore::Set(const std::string& key, const engine::PrefValue& value) {
    values_.Set(key, value);
    if (!writable_) return;
    const std::string text = PrefText::Encode(value);
    if (!bp_store_set(key.data(), static_cast<uint32_t>(key.size()), text.data(), static_cast<uint32_t>(text.size())))
        WriteFailed();
}

void WebSettingsStore::Delete(const std::string& key) {
    values_.Delete(key);
    if (writable_ && !bp_store_delete(key.data(), static_cast<uint32_t>(key.size()))) WriteFailed();
}

// Removes only the keys held in memory; entries skipped by Open stay in the page. After a refused
// delete the remaining keys leave memory only.
void WebSettingsStore::DeleteAll() {
    for (const auto& [key, value] : values_.All()) Delete(key);
}

void WebSettingsStore::WriteFailed() {
    engine::Log::Error("Settings store: cannot write the page's storage (full or blocked); changes are kept in memory for this run");
    // Nothing sets this back to true, so later changes no longer reach the page.
    writable_ = false;
}

}  // namespace web
