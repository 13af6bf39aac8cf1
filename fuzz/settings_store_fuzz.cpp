// fuzz-deps: bp_store
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/log.h"
#include "platform/store/desktop/sqlite_settings_store.h"

// A settings file from bytes, as a damaged disk or another program could
// leave it: opening it never fails, and a store that says its writes reach
// the file keeps them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("bp-fuzz-settings-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const std::string path = (dir / "settings.db").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        auto store = store::SqliteSettingsStore::Open(path);
        (void)store->All();
        store->SetInt("best", 201);
        store->SetString("continue", std::string(60, 'x'));
        store->SetFloat("volume", 0.5f);
        if (store->GetInt("best") != 201) __builtin_trap();
        if (store->persistent()) {
            store.reset();
            auto again = store::SqliteSettingsStore::Open(path);
            if (again->GetInt("best") != 201 || again->GetString("continue") != std::string(60, 'x') ||
                again->GetFloat("volume") != 0.5f)
                __builtin_trap();
        }
    }
    engine::Log::Clear();
    fs::remove_all(dir, ec);
    return 0;
}
