/*
 * Keeps settings in a cache that answers every read and copies changes to one SQLite table. Open
 * runs the checks in TryOpen, which fill the cache on the way, and ends with a live store, a fresh
 * file beside a quarantined one, or a store in memory. The shared switch is db_: while it is set,
 * Set, Delete and DeleteAll go from the cache through Write to RunStatement; a failed write closes
 * it, and later changes stop at the cache. A damaged file has to be closed before it is moved, and
 * moved before the path is opened again.
 */
#include "platform/store/desktop/sqlite_settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/store/settings_schema.h"

namespace store {
namespace fs = std::filesystem;
using engine::PrefValue;

namespace {
constexpr const char* kTable = "settings";
// ON CONFLICT(key) needs a unique key column: without one SQLite refuses to prepare this
// statement. The numbers ?1 to ?3 are the positions RunStatement binds, so both change together.
constexpr const char* kUpsert =
    "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type=excluded.type, value=excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key=?1";

// One prepared statement, finalized on every path out.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    // After a failed prepare stmt_ is null, and finalizing null does nothing. Copies are deleted
    // because two owners would finalize the same statement twice.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The result codes that mean the file itself is not a usable settings
// database, as opposed to a place we may not read or write.
bool IsDamage(int rc) {
    // Extended codes carry the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT. A full disk or a busy file falls to the default and is not damage.
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:     // e.g. a table of that name with other columns
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        // The connection's message often equals the general text for the code; it is added only
        // when it says more. With no connection the general text stands alone.
        if (msg && text != msg) text += std::string(": ") + msg;
    }
    return text;
}

std::string Text(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The settings table as its catalogue and pragmas describe it.
bool ReadShape(sqlite3* db, SettingsTableShape& shape, std::string& reason) {
    // Fills the reason and returns false in one go, so each check below can leave with a single
    // return.
    auto failed = [&](int rc) {
        reason = Describe(db, rc);
        return false;
    };
    {
        // SQLite compares table names without regard to case, so "Settings" must be found too.
        // With no such object the shape's type and SQL stay as they were, and that is not a
        // failure here.
        Statement object(db, "SELECT type, sql FROM sqlite_master WHERE lower(name)='settings'");
        if (!object.ok()) return failed(object.rc());
        if (sqlite3_step(object.get()) == SQLITE_ROW) {
            shape.objectType = Text(object.get(), 0);
            shape.sql = Text(object.get(), 1);
        }
    }
    {
        // The xinfo form also lists hidden and generated columns, which plain table_info leaves
        // out.
        Statement columns(db, "SELECT name, type, \"notnull\", pk, hidden FROM pragma_table_xinfo('settings')");
        if (!columns.ok()) return failed(columns.rc());
        while (sqlite3_step(columns.get()) == SQLITE_ROW) {
            sqlite3_stmt* c = columns.get();
            shape.columns.push_back({Text(c, 0), Text(c, 1), sqlite3_column_int(c, 2) != 0, sqlite3_column_int(c, 3),
                                     sqlite3_column_int(c, 4)});
        }
    }
    {
        Statement indexes(db, "SELECT name, origin, partial FROM pragma_index_list('settings')");
        if (!indexes.ok()) return failed(indexes.rc());
        while (sqlite3_step(indexes.get()) == SQLITE_ROW) {
            SettingsTableShape::Index index{Text(indexes.get(), 1), sqlite3_column_int(indexes.get(), 2) != 0, {}};
            // key=1 keeps the indexed columns and drops the rowid that SQLite appends. For the
            // index behind a plain TEXT primary key this leaves one collation, BINARY.
            Statement keys(db, "SELECT coll FROM pragma_index_xinfo(?1) WHERE key=1");
            if (!keys.ok()) return failed(keys.rc());
            const std::string name = Text(indexes.get(), 0);
            sqlite3_bind_text(keys.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(keys.get()) == SQLITE_ROW) index.collations.push_back(Text(keys.get(), 0));
            shape.indexes.push_back(std::move(index));
        }
    }
    // Triggers are matched by the table they act on, not by their own name, since one with any
    // name can change or drop a write.
    Statement triggers(db, "SELECT count(*) FROM sqlite_master WHERE type='trigger' AND lower(tbl_name)='settings'");
    if (!triggers.ok() || sqlite3_step(triggers.get()) != SQLITE_ROW) return failed(triggers.rc());
    shape.triggers = sqlite3_column_int(triggers.get(), 0);
    return true;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    // The stamp becomes part of a file name, so it has no colons; its 16 characters fit the buffer
    // easily. It counts whole seconds, which is why Quarantine must handle a name already taken.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}
}  // namespace

std::shared_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, const Options& options) {
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path));
    std::string reason;
    OpenResult result = store->TryOpen(options, reason);
    if (result == OpenResult::Damaged) {
        // The connection is closed before the file is renamed. TryOpen may have loaded rows before
        // it found the damage, and those must not mix with the fresh store.
        store->CloseDb();
        store->cache_.DeleteAll();
        std::string moveError;
        if (!store->Quarantine(moveError)) {
            engine::Log::Error("Settings store: \"" + path + "\" is damaged (" + reason + ") and cannot be moved aside (" +
                               moveError + "); settings are kept in memory for this run");
            return store;
        }
        std::string retryReason;
        // The path is free after the move, so this second pass creates a new file and puts it
        // through the same checks. It is tried once; a failure leaves the store in memory.
        if (store->TryOpen(options, retryReason) != OpenResult::Ok) {
            store->CloseDb();
            store->cache_.DeleteAll();
            engine::Log::Error("Settings store: \"" + path + "\" is damaged (" + reason + "); kept it as \"" +
                               store->quarantined_ + "\", and a new file cannot be made (" + retryReason +
                               "); settings are kept in memory for this run");
            return store;
        }
        engine::Log::Error("Settings store: \"" + path + "\" is damaged (" + reason + "); kept it as \"" +
                           store->quarantined_ + "\" and started with empty settings");
    } else if (result == OpenResult::Unavailable) {
        // What could be read stays readable; nothing on disk is touched.
        store->CloseDb();
        engine::Log::Error("Settings store: cannot open \"" + path + "\" for writing (" + reason +
                           "); changes are kept in memory for this run");
    }
    return store;
}

SqliteSettingsStore::~SqliteSettingsStore() { CloseDb(); }

void SqliteSettingsStore::CloseDb() {
    // A null db_ marks the store as memory-only, so closing again, as the destructor does after a
    // failed write, has no effect.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Returns Ok only after the file has passed the write test; otherwise `reason` is filled. On
// failure db_ may still be open and the cache partly filled: Open closes the one and decides
// whether to keep the other.
SqliteSettingsStore::OpenResult SqliteSettingsStore::TryOpen(const Options& options, std::string& reason) {
    // A link would read and write whatever it points at, as it would for the
    // event log: refused alike.
    std::error_code linkEc;
    if (fs::is_symlink(path_, linkEc)) {
        reason = "it is a symbolic link: refused";
        return OpenResult::Unavailable;
    }
    // Taken before the open, which may create the file. A file that was not there cannot be
    // damaged, so a failed open then counts as Unavailable.
    const bool existed = fs::exists(path_);
    const int flags = options.readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // NOMUTEX drops SQLite's own locking of the connection, so only one thread at a time may use
    // this store.
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when the open fails, and it holds the
        // detailed message.
        reason = Describe(db_, rc);
        return existed && IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for a lock held by another process. After that the busy code counts
    // as Unavailable, so a file in use is not moved aside.
    sqlite3_busy_timeout(db_, 2000);

    auto exec = [&](const char* sql) {
        char* err = nullptr;
        int r = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        if (r != SQLITE_OK) reason = std::string(sqlite3_errstr(r)) + (err ? std::string(": ") + err : "");
        sqlite3_free(err);
        return r;
    };
    auto classify = [&](int r) { return IsDamage(r) ? OpenResult::Damaged : OpenResult::Unavailable; };

    // 1. The file must be a sound database.
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.ok()) {
            reason = Describe(db_, check.rc());
            return classify(check.rc());
        }
        int step = sqlite3_step(check.get());
        if (step != SQLITE_ROW) {
            reason = Describe(db_, step);
            return classify(step);
        }
        const unsigned char* first = sqlite3_column_text(check.get(), 0);
        std::string verdict = first ? reinterpret_cast<const char*>(first) : "";
        if (verdict != "ok") {
            reason = "integrity check: " + verdict;
            return OpenResult::Damaged;
        }
    }
    // 2. Durability: a rollback journal needs nothing beside the file but the
    //    journal during a write, and FULL syncs each commit to the disk.
    if (!options.readOnly) {
        if (int r = exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"); r != SQLITE_OK) return classify(r);
        // Set before the table is created, so the cap covers that too. A new file needs three
        // pages (catalogue, table, key index): with a cap of 2, CREATE TABLE fails as full and the
        // result is Unavailable. The cap belongs to this connection and is not stored in the file.
        if (options.maxPageCount > 0) {
            std::string pragma = "PRAGMA max_page_count=" + std::to_string(options.maxPageCount) + ";";
            exec(pragma.c_str());
        }
    }
    // 3. The table, made on first use; anything else of that name is not ours.
    bool haveTable = false;
    {
        Statement find(db_, "SELECT type FROM sqlite_master WHERE lower(name)=?1");
        if (!find.ok()) {
            reason = Describe(db_, find.rc());
            return classify(find.rc());
        }
        sqlite3_bind_text(find.get(), 1, kTable, -1, SQLITE_STATIC);
        int step = sqlite3_step(find.get());
        if (step != SQLITE_ROW && step != SQLITE_DONE) {
            reason = Describe(db_, step);
            return classify(step);
        }
        haveTable = step == SQLITE_ROW;
        if (haveTable) {
            const unsigned char* type = sqlite3_column_text(find.get(), 0);
            const std::string kind = type ? reinterpret_cast<const char*>(type) : "";
            if (kind != "table") {
                reason = "\"settings\" is a " + kind + ", not a table";
                return OpenResult::Damaged;
            }
        }
    }
    if (!haveTable) {
        if (options.readOnly) {
            reason = "the file is read-only";
            return OpenResult::Unavailable;
        }
        // `value` has no declared type, so SQLite keeps numbers and text as they are bound, which
        // the loading loop relies on. NOT NULL on the key is needed because SQLite otherwise
        // allows NULL in a text primary key.
        int r = exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
        if (r != SQLITE_OK) return classify(r);
    }
    // 4. Everything into memory.
    {
        Statement all(db_, "SELECT key, type, value FROM settings");
        if (!all.ok()) {
            reason = Describe(db_, all.rc());
            return classify(all.rc());
        }
        int step;
        size_t skipped = 0;
        while ((step = sqlite3_step(all.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = all.get();
            std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
            PrefValue v;
            const int type = sqlite3_column_int(s, 1);
            const int storage = sqlite3_column_type(s, 2);
            // The codes 0, 1 and 2 are the file format, written by RunStatement: changing one
            // there or here makes existing files unreadable. The stored kind must fit the code as
            // well, so text under code 0 is skipped.
            if (type == 0 && storage == SQLITE_INTEGER) {
                sqlite3_int64 i = sqlite3_column_int64(s, 2);
                // SQLite integers have 64 bits: with a 32-bit int, 3000000000 is skipped instead
                // of wrapping to a negative number.
                if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
                    ++skipped;
                    continue;
                }
                v.type = PrefValue::Type::Int;
                v.intValue = static_cast<int>(i);
            } else if (type == 1 && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL)) {
                // SQLite keeps a NaN as NULL.
                v.type = PrefValue::Type::Float;
                v.floatValue = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                      : static_cast<float>(sqlite3_column_double(s, 2));
            } else if (type == 2 && storage == SQLITE_TEXT) {
                v.type = PrefValue::Type::String;
                v.stringValue.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)), sqlite3_column_bytes(s, 2));
            } else {
                // A skipped row stays in the file and is only missing from the cache; a later Set
                // of the same key overwrites it.
                ++skipped;
                continue;
            }
            cache_.Set(key, v);
        }
        // The loop also ends on an error. Rows read so far stay in the cache, and Open drops them
        // only if the code means damage.
        if (step != SQLITE_DONE) {
            reason = Describe(db_, step);
            return classify(step);
        }
        if (skipped) {
            engine::Log::Error("Settings store: skipped " + std::to_string(skipped) + " unreadable entries in \"" + path_ + "\"");
        }
    }
    // Reached with the cache fully loaded, so a read-only store still answers with the saved
    // settings.
    if (options.readOnly) {
        reason = "the file is read-only";
        return OpenResult::Unavailable;
    }
    // 5. A sound file can still be unable to take the game's writes (a table
    //    without its key, a trigger that aborts or drops them): such a file
    //    would silently never save again, so it counts as damaged. A place
    //    that cannot be written keeps what was read, as above.
    return CheckWritable(reason);
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::CheckWritable(std::string& reason) {
    // The definition itself: a CHECK, an index or a declared type can pass
    // the test writes below and still refuse or change a later one.
    {
        SettingsTableShape shape;
        // Failing to read the definition proves nothing against the file, so it stays where it is.
        if (!ReadShape(db_, shape, reason)) return OpenResult::Unavailable;
        if (std::string problem = SettingsTableProblem(shape); !problem.empty()) {
            reason = problem;
            return OpenResult::Damaged;
        }
    }
    // A write of each kind the game makes, checked and then undone.
    const std::string probeKey = "\x01write probe";
    // Reads the probe row back as its type code and its value as text; an absent row gives
    // nothing, which is what the delete step expects.
    auto stored = [&]() -> std::optional<std::pair<int, std::string>> {
        Statement get(db_, "SELECT type, value FROM settings WHERE key=?1");
        if (!get.ok()) return std::nullopt;
        sqlite3_bind_text(get.get(), 1, probeKey.data(), static_cast<int>(probeKey.size()), SQLITE_STATIC);
        if (sqlite3_step(get.get()) != SQLITE_ROW) return std::nullopt;
        const unsigned char* text = sqlite3_column_text(get.get(), 1);
        return std::make_pair(sqlite3_column_int(get.get(), 0), std::string(text ? reinterpret_cast<const char*>(text) : ""));
    };
    // Outside a transaction a savepoint opens one, so the test writes below are never committed. A
    // row that already had the probe key comes back with the rollback.
    int rc = sqlite3_exec(db_, "SAVEPOINT write_probe", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reason = Describe(db_, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    OpenResult result = OpenResult::Ok;
    // After a first failure the remaining steps do nothing, so `reason` keeps describing that one.
    auto step = [&](const char* sql, const engine::PrefValue* value, std::optional<std::pair<int, std::string>> expect) {
        if (result != OpenResult::Ok) return;
        const int r = RunStatement(sql, &probeKey, value);
        if (r != SQLITE_DONE) {
            reason = "a test write did not go through (" + Describe(db_, r) + ")";
            // A refused constraint counts as damage here, though IsDamage leaves it out: the table
            // itself turns down an ordinary write. A trigger's abort arrives as 1811, and 1811 &
            // 0xff is 19, SQLITE_CONSTRAINT.
            result = IsDamage(r) || (r & 0xff) == SQLITE_CONSTRAINT ? OpenResult::Damaged : OpenResult::Unavailable;
        } else if (stored() != expect) {
            reason = "a test write was not kept as written";
            result = OpenResult::Damaged;
        }
    };
    engine::PrefValue number;
    number.type = engine::PrefValue::Type::Int;
    number.intValue = 7;
    engine::PrefValue text;
    text.type = engine::PrefValue::Type::String;
    text.stringValue = "probe";
    // The order matters: the first step inserts, the second meets the same key and takes the
    // update path, the third deletes. The number must read back as code 0 and "7"; a column that
    // turned it into a real would give "7.0" and fail.
    step(kUpsert, &number, std::make_pair(0, std::string("7")));
    step(kUpsert, &text, std::make_pair(2, std::string("probe")));
    step(kDelete, nullptr, std::nullopt);
    // ROLLBACK TO undoes the writes but leaves the savepoint open; RELEASE ends it and the
    // transaction with it. Otherwise later writes would stay uncommitted.
    sqlite3_exec(db_, "ROLLBACK TO write_probe; RELEASE write_probe", nullptr, nullptr, nullptr);
    return result;
}

bool SqliteSettingsStore::Quarantine(std::string& reason) {
    const std::string base = path_ + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    // A second move within the same second gets "-1", then "-2". The journal name is tested too,
    // because renaming onto an existing file would replace it.
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-journal", ec); ++n) target = base + "-" + std::to_string(n);
    // The main file goes first: if it cannot be moved, its side files are still in place beside
    // it.
    fs::rename(path_, target, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // A journal or WAL beside the damaged file belongs to it, not to the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code sideEc;
        // The side files take the new base name with the same suffix, which is where SQLite looks
        // for them if the moved file is opened.
        if (fs::exists(path_ + suffix, sideEc)) fs::rename(path_ + suffix, target + suffix, sideEc);
    }
    quarantined_ = target;
    return true;
}

bool SqliteSettingsStore::Get(const std::string& key, PrefValue& out) const { return cache_.Get(key, out); }

std::vector<std::pair<std::string, PrefValue>> SqliteSettingsStore::All() const { return cache_.All(); }

void SqliteSettingsStore::Set(const std::string& key, const PrefValue& value) {
    // Writing what is already there costs a disk sync and changes nothing.
    PrefValue current;
    // The type is compared too, so Int 0 does not pass for Float 0. A NaN never equals itself and
    // is therefore written each time.
    if (cache_.Get(key, current) && current.type == value.type && current.intValue == value.intValue &&
        current.floatValue == value.floatValue && current.stringValue == value.stringValue) {
        return;
    }
    // The cache changes first, so Get returns the new value even when the write fails.
    cache_.Set(key, value);
    Write(kUpsert, &key, &value);
}

void SqliteSettingsStore::Delete(const std::string& key) {
    cache_.Delete(key);
    Write(kDelete, &key, nullptr);
}

void SqliteSettingsStore::DeleteAll() {
    cache_.DeleteAll();
    Write("DELETE FROM settings", nullptr, nullptr);
}

// Success is SQLITE_DONE, not SQLITE_OK, since the code comes from sqlite3_step. It needs an open
// db_; Write checks that, and CheckWritable runs only after a successful open.
int SqliteSettingsStore::RunStatement(const char* sql, const std::string* key, const PrefValue* value) {
    Statement stmt(db_, sql);
    if (!stmt.ok()) return stmt.rc() == SQLITE_OK ? SQLITE_ERROR : stmt.rc();
    sqlite3_stmt* s = stmt.get();
    // Bound with its length, so a key containing a zero byte is stored whole.
    if (key) sqlite3_bind_text(s, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
    if (value) {
        switch (value->type) {
            case PrefValue::Type::Int:
                sqlite3_bind_int(s, 2, 0);
                sqlite3_bind_int64(s, 3, value->intValue);
                break;
            case PrefValue::Type::Float:
                sqlite3_bind_int(s, 2, 1);
                // Each float fits a double exactly, so the conversion back at load gives the same
                // value.
                sqlite3_bind_double(s, 3, static_cast<double>(value->floatValue));
                break;
            case PrefValue::Type::String:
                sqlite3_bind_int(s, 2, 2);
                sqlite3_bind_text(s, 3, value->stringValue.data(), static_cast<int>(value->stringValue.size()),
                                  SQLITE_TRANSIENT);
                break;
        }
    }
    // With no transaction open, SQLite commits within this step, so SQLITE_DONE also means the
    // commit went through.
    return sqlite3_step(s);
}

bool SqliteSettingsStore::Write(const char* sql, const std::string* key, const PrefValue* value) {
    // A store without a file returns quietly here, which keeps the failure to one log line.
    if (!db_) return false;
    const int rc = RunStatement(sql, key, value);
    if (rc != SQLITE_DONE) {
        WriteFailed(Describe(db_, rc));
        return false;
    }
    return true;
}

void SqliteSettingsStore::WriteFailed(const std::string& reason) {
    engine::Log::Error("Settings store: cannot write \"" + path_ + "\" (" + reason +
                       "); changes are kept in memory for this run");
    // Closing ends all further writes for the run, whatever the error was. The reason was copied
    // into a string beforehand, because SQLite's message dies with the connection.
    CloseDb();
}

}  // namespace store
