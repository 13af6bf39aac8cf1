#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"

struct sqlite3;

namespace store {

// The settings on disk: one SQLite database file. Every write is its own
// committed transaction (rollback journal, synchronous=FULL), so a process
// killed right after a write keeps it. Reads come from a copy in memory that
// is loaded at open and kept in step with every write.
//
// Opening never fails: a damaged file is moved aside (to
// "<file>.corrupt-<UTC time>") and the game starts empty; a file that cannot
// be opened at all gives an empty store in memory; when writing fails (read-
// only place, full disk) the store says so once and keeps later changes in
// memory for the rest of the run. Each of these is one log line.
// Main thread only.
class SqliteSettingsStore : public ISettingsStore {
public:
    struct Options {
        // Opens the file read-only, as a write-protected file would be.
        bool readOnly = false;
        // Caps the file at this many pages, as a full disk would (0: none).
        int64_t maxPageCount = 0;
    };

    // The file's name inside the data directory.
    static constexpr const char* kFileName = "settings.db";

    static std::shared_ptr<SqliteSettingsStore> Open(const std::string& path, const Options& options);
    static std::shared_ptr<SqliteSettingsStore> Open(const std::string& path) { return Open(path, Options{}); }
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool Get(const std::string& key, engine::PrefValue& out) const override;
    void Set(const std::string& key, const engine::PrefValue& value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, engine::PrefValue>> All() const override;

    const std::string& path() const { return path_; }
    // True while writes still reach the file.
    bool persistent() const { return db_ != nullptr; }
    // Where a damaged file was moved at open, "" when none was.
    const std::string& quarantinedPath() const { return quarantined_; }

private:
    explicit SqliteSettingsStore(std::string path) : path_(std::move(path)) {}
    enum class OpenResult { Ok, Damaged, Unavailable };
    OpenResult TryOpen(const Options& options, std::string& reason);
    // Whether the open file takes the game's writes: its schema, then one
    // write of each kind, undone at once.
    OpenResult CheckWritable(std::string& reason);
    bool Quarantine(std::string& reason);
    void CloseDb();
    // Runs one statement with bound key and value; false (and the store goes
    // memory-only, said once) when the file cannot take it.
    bool Write(const char* sql, const std::string* key, const engine::PrefValue* value);
    // Prepares and steps one statement with bound key and value; the result code.
    int RunStatement(const char* sql, const std::string* key, const engine::PrefValue* value);
    void WriteFailed(const std::string& reason);

    std::string path_;
    std::string quarantined_;
    sqlite3* db_ = nullptr;
    MemorySettingsStore cache_;
};

}  // namespace store
