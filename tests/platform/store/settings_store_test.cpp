/*
 * Holds the settings stores to one contract: typed reads with fallbacks on both the memory and the
 * SQLite store, and for SQLite what becomes of the values after a reopen, damage, a foreign table,
 * a full or read-only file, an unusable path or a link. The SQLite tests prepare a file, open a
 * store on it and compare values, persistent(), quarantinedPath() and the lines in engine::Log.
 * That log is shared by the whole process, so it is cleared before a step whose lines are counted.
 * A store is dropped before its file is opened again, so the second one has to read from disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/log.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/desktop/sqlite_settings_store.h"
#include "support/temp_dir.h"

#include <sqlite3.h>

using store::ISettingsStore;
using store::MemorySettingsStore;
using store::SqliteSettingsStore;

namespace {

// Counting empties the log, lines of lower levels included, so a second call right after gives 0
// unless something new was logged. The tests use this to check each step apart from the one
// before.
size_t ErrorLines() {
    size_t n = 0;
    for (const auto& line : engine::Log::Drain())
        if (line.level == engine::LogLevel::Error) ++n;
    return n;
}

// A database file made by `sql`, as another program could have left it.
::testing::AssertionResult MakeDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return ::testing::AssertionFailure() << "cannot open " << path;
    // sqlite3_exec runs all statements in the text in turn and stops at the first that fails, so
    // one string can hold a table and its trigger or index.
    const bool made = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Copied before the close, because the text sqlite3_errmsg returns belongs to the connection.
    const std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    if (!made) return ::testing::AssertionFailure() << sql << ": " << message;
    return ::testing::AssertionSuccess();
}

// The same behaviour is asked of both stores.
class StoreKinds : public ::testing::TestWithParam<bool> {
protected:
    // The parameter picks the store: true for SQLite on a file in dir_, false for memory. Clearing
    // the log first lets the count at the end of a test cover the opening too.
    void SetUp() override {
        engine::Log::Clear();
        if (GetParam())
            store_ = SqliteSettingsStore::Open(dir_.File("settings.db"));
        else
            store_ = std::make_shared<MemorySettingsStore>();
    }
    testsupport::TempDir dir_;
    // Declared after dir_ and so destroyed before it: the store lets go of its file while the
    // folder object still exists.
    std::shared_ptr<ISettingsStore> store_;
};

}  // namespace

TEST_P(StoreKinds, TypedValuesAndFallbacks) {
    ISettingsStore& s = *store_;
    EXPECT_EQ(s.GetInt("absent", 7), 7);
    EXPECT_EQ(s.GetString("absent", "fb"), "fb");
    EXPECT_FALSE(s.HasKey("absent"));

    s.SetInt("i", -42);
    s.SetFloat("f", 0.1f);
    s.SetString("t", "3,10,25");
    EXPECT_EQ(s.GetInt("i"), -42);
    // Compared without a tolerance: every float fits a double exactly, so even a store that widens
    // the value can give back the same one.
    EXPECT_EQ(s.GetFloat("f"), 0.1f);
    EXPECT_EQ(s.GetString("t"), "3,10,25");

    // Another type than the key holds reads as absent.
    EXPECT_EQ(s.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("i", "x"), "x");
    EXPECT_EQ(s.GetInt("f", 9), 9);
    EXPECT_EQ(s.GetInt("t", 9), 9);

    // A write of another type replaces the value and its type.
    s.SetString("i", "now text");
    EXPECT_EQ(s.GetInt("i", 1), 1);
    EXPECT_EQ(s.GetString("i"), "now text");

    s.DeleteKey("i");
    EXPECT_FALSE(s.HasKey("i"));
    // With "i" deleted two keys are left, and the indexes below count on "f" coming before "t".
    auto all = s.All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, "f");
    EXPECT_EQ(all[1].first, "t");
    s.DeleteAll();
    EXPECT_TRUE(s.All().empty());
    EXPECT_EQ(ErrorLines(), 0u);
}

// Runs each StoreKinds test once per store; the lambda puts the store's name into the test name,
// so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(MemoryAndSqlite, StoreKinds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqliteSettingsStore, EveryWriteSurvivesAReopen) {
    engine::Log::Clear();
    testsupport::TempDir dir;
    const std::string path = dir.File("settings.db");
    // A key that would end the quoted text and drop the table if it were pasted into a statement.
    // It has to be stored as plain data.
    const std::string hostileKey = "'); DROP TABLE settings; --";
    // The length is given because the text holds a zero byte: a, zero, b and the two UTF-8 bytes
    // of an accented letter make 5. Without it the string would end after the first character.
    const std::string binaryText("a\0b\xC3\xA9", 5);
    {
        auto s = SqliteSettingsStore::Open(path);
        ASSERT_TRUE(s->persistent());
        s->SetInt("BestScore", 1234);
        s->SetInt("min", INT32_MIN);
        s->SetFloat("ratio", 0.3333333f);
        s->SetFloat("inf", INFINITY);
        s->SetString("empty", "");
        s->SetString(hostileKey, binaryText);
        s->SetString("", "empty key");
        s->SetInt("gone", 1);
        s->Delete("gone");
        s->SetInt("BestScore", 1300);
    }
    auto s = SqliteSettingsStore::Open(path);
    EXPECT_TRUE(s->persistent());
    EXPECT_EQ(s->GetInt("BestScore"), 1300);
    EXPECT_EQ(s->GetInt("min"), INT32_MIN);
    EXPECT_EQ(s->GetFloat("ratio"), 0.3333333f);
    EXPECT_EQ(s->GetFloat("inf"), INFINITY);
    // An empty text is a stored value, not a missing one: HasKey is true and the fallback "x" is
    // not used.
    EXPECT_TRUE(s->HasKey("empty"));
    EXPECT_EQ(s->GetString("empty", "x"), "");
    EXPECT_EQ(s->GetString(hostileKey), binaryText);
    EXPECT_EQ(s->GetString(""), "empty key");
    EXPECT_FALSE(s->HasKey("gone"));
    // Seven keys: BestScore, min, ratio, inf, empty, the SQL-like one and the empty key. BestScore
    // was written twice but counts once, and "gone" was deleted.
    EXPECT_EQ(s->All().size(), 7u);
    s->DeleteAll();
    // Dropped first, so that the emptiness checked next comes from the file and not from this
    // object.
    s.reset();
    EXPECT_TRUE(SqliteSettingsStore::Open(path)->All().empty());
    EXPECT_EQ(ErrorLines(), 0u);
}

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
}  // namespace

TEST(SqliteSettingsStore, DamagedFilesAreKeptAsideAndTheGameStartsEmpty) {
    testsupport::TempDir dir;
    const std::string path = dir.File("settings.db");

    // A real database, truncated in the middle.
    {
        auto s = SqliteSettingsStore::Open(path);
        for (int i = 0; i < 40; ++i) s->SetString("key" + std::to_string(i), std::string(1000, 'x'));
    }
    const std::string full = ReadFile(path);
    // Half of the file is then more than 4096 bytes, which keeps the truncated case well apart
    // from the one with only the 100-byte header.
    ASSERT_GT(full.size(), 8192u);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cases break at different depths: no SQLite header at all, fewer bytes than a header
    // takes, a real header with later pages cut off, and a header with nothing behind it.
    const Case cases[] = {
        {"garbage bytes", std::string(5000, '\x5a')},
        {"garbage shorter than a header", "not a database"},
        {"truncated database", full.substr(0, full.size() / 2)},
        {"header only", full.substr(0, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.bytes);
        engine::Log::Clear();
        auto s = SqliteSettingsStore::Open(path);
        EXPECT_EQ(ErrorLines(), 1u);
        EXPECT_TRUE(s->All().empty());
        ASSERT_FALSE(s->quarantinedPath().empty());
        EXPECT_NE(s->quarantinedPath().find("settings.db.corrupt-"), std::string::npos);
        EXPECT_EQ(ReadFile(s->quarantinedPath()), c.bytes);  // kept as it was
        // The new file works and keeps what is written to it.
        EXPECT_TRUE(s->persistent());
        s->SetInt("fresh", 5);
        s.reset();
        auto again = SqliteSettingsStore::Open(path);
        EXPECT_EQ(again->GetInt("fresh"), 5);
        EXPECT_TRUE(again->quarantinedPath().empty());
        again.reset();
        // Only the working file goes; the copies set aside stay for the count after the loop.
        std::filesystem::remove(path);
    }
    // Every damaged file is still there under its own name.
    size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) ++kept;
    // One copy per case, four in all. Had two of them shared a name, the later would have replaced
    // the earlier and the count would fall short, even though they are made in quick succession.
    EXPECT_EQ(kept, std::size(cases));
}

TEST(SqliteSettingsStore, ATableOfAnotherShapeIsTreatedAsDamage) {
    testsupport::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto s = SqliteSettingsStore::Open(path);
        s->SetInt("a", 1);
    }
    // Another program's database under our name.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The file stays a sound database and the table keeps its name, but its only column is x,
        // so the damage can be seen only by looking at the table's shape.
        ASSERT_EQ(sqlite3_exec(db, "DROP TABLE settings; CREATE TABLE settings(x);", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    engine::Log::Clear();
    auto s = SqliteSettingsStore::Open(path);
    EXPECT_EQ(ErrorLines(), 1u);
    EXPECT_FALSE(s->quarantinedPath().empty());
    EXPECT_TRUE(s->persistent());
}

// A sound database that cannot take the game's writes would never save
// again: it is set aside like a damaged one, and a fresh file takes over.
// So is one that takes the test writes at open but would refuse or change a
// later write (a CHECK, an index, a declared type that converts).
TEST(SqliteSettingsStore, AFileThatCannotTakeTheWritesIsSetAsideAndAFreshOneStarts) {
    // Left open on purpose: a case adds the rest of the value column, any table constraint and the
    // closing bracket, as in own + " UNIQUE)".
    const std::string own = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value";
    // The tables that must be refused include ones that would alter data silently: a TEXT column
    // turns the number 13 into text, a NUMERIC one turns number-like text into a number, and
    // NOCASE makes keys that differ only in case collide. The accepted ones guard against judging
    // by raw text: CHECK(0) stands only in a comment and a default, and SQLite matches quoted
    // names without regard to case.
    const struct {
        const char* what;
        std::string sql;
        // True when the file must be set aside at open with one error line, false when it must be
        // kept and used as it is.
        bool damaged;
    } cases[] = {
        {"no primary key", "CREATE TABLE settings(key TEXT, type INTEGER, value)", true},
        {"another primary key", "CREATE TABLE settings(key TEXT, type INTEGER PRIMARY KEY, value)", true},
        {"a trigger that aborts inserts",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
         "CREATE TRIGGER no BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no writes'); END",
         true},
        {"a trigger that drops inserts",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
         "CREATE TRIGGER no BEFORE INSERT ON settings BEGIN SELECT RAISE(IGNORE); END",
         true},
        {"a trigger on updates only",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
         "CREATE TRIGGER no BEFORE UPDATE ON settings BEGIN SELECT RAISE(FAIL, 'no'); END",
         true},
        {"an extra column that must be set",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, owner NOT NULL)", true},
        {"a check that refuses texts",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK(type = 0), value)", true},
        {"a check on large numbers", own + ", CHECK(typeof(value)!='integer' OR value<100))", true},
        {"a check on long texts", own + ", CHECK(length(value)<40))", true},
        {"a check on some keys", own + " CHECK(key NOT LIKE 'cont%'))", true},
        {"a unique index on type and value", own + "); CREATE UNIQUE INDEX tv ON settings(type, value)", true},
        {"a plain index", own + "); CREATE INDEX v ON settings(value)", true},
        {"a unique value", own + " UNIQUE)", true},
        {"a value stored as text", "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT)",
         true},
        {"a value stored as a number", "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, value NUMERIC)", true},
        {"a value that may not be NULL", own + " NOT NULL)", true},
        {"keys compared without case", "CREATE TABLE settings(key TEXT COLLATE NOCASE PRIMARY KEY, type INTEGER, value)",
         true},
        {"keys stored as numbers", "CREATE TABLE settings(key INTEGER PRIMARY KEY, type INTEGER, value)", true},
        {"a computed column", "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, value AS (type))", true},
        {"a view in its place",
         "CREATE TABLE t(key TEXT PRIMARY KEY, type INTEGER, value); CREATE VIEW settings AS SELECT * FROM t", true},
        {"no declared types", "CREATE TABLE settings(key PRIMARY KEY, type, value)", false},
        {"quoted names and a blob value", "CREATE TABLE \"Settings\"(\"key\" TEXT PRIMARY KEY, [type] INT, `value` BLOB)",
         false},
        {"check only in a comment and a text", own + " /* CHECK(0) */ DEFAULT 'check(0)')", false},
        {"without rowid", own + ") WITHOUT ROWID", false},
        {"the game's own table", "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
         false},
    };
    // At 60 characters it breaks the length(value)<40 check, and it is written under "continue", a
    // key the 'cont%' check refuses.
    const std::string longText(60, 'x');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const std::string path = dir.File("settings.db");
        // A failure here ends the whole test, since a table that was not made as described would
        // check something else.
        ASSERT_TRUE(MakeDatabase(path, c.sql));
        engine::Log::Clear();
        auto s = SqliteSettingsStore::Open(path);
        EXPECT_EQ(ErrorLines(), c.damaged ? 1u : 0u);
        EXPECT_EQ(s->quarantinedPath().empty(), !c.damaged);
        ASSERT_TRUE(s->persistent());
        EXPECT_TRUE(s->All().empty());  // the probe leaves nothing behind
        // The same writes run in every case, on the fresh file if the old one was set aside and on
        // the given table if not. 1200 breaks the value<100 check, the text then replaces a number
        // under the same key, and the delete must leave no trace of either.
        s->SetInt("best", 1200);
        s->SetString("best", "changed");
        s->Delete("best");
        s->SetInt("timeplay", 4);
        s->SetInt("games", 13);
        s->SetString("continue", longText);
        // SQLite stores a NaN as NULL, so this is the write a NOT NULL value column would refuse.
        // After the reopen it must read as NaN and not as the fallback 0.
        s->SetFloat("volume", std::nanf(""));
        EXPECT_TRUE(s->persistent());
        EXPECT_EQ(ErrorLines(), 0u);
        s.reset();
        engine::Log::Clear();
        // The file in use, fresh or kept, must be accepted quietly the second time; otherwise
        // settings would be set aside again at each start.
        auto again = SqliteSettingsStore::Open(path);
        EXPECT_EQ(ErrorLines(), 0u);
        EXPECT_EQ(again->GetInt("games"), 13);
        EXPECT_EQ(again->GetString("continue"), longText);
        EXPECT_TRUE(std::isnan(again->GetFloat("volume", 0)));
        EXPECT_TRUE(again->quarantinedPath().empty());
        EXPECT_EQ(again->GetInt("timeplay"), 4);
        EXPECT_FALSE(again->HasKey("best"));
    }
}

TEST(SqliteSettingsStore, AReadOnlyFileIsReadAndChangesStayInMemorySaidOnce) {
    testsupport::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto s = SqliteSettingsStore::Open(path);
        s->SetInt("BestScore", 10);
    }
    engine::Log::Clear();
    // Asked for through the options and not through file permissions, so the test does not depend
    // on which user runs it.
    SqliteSettingsStore::Options ro;
    ro.readOnly = true;
    {
        auto s = SqliteSettingsStore::Open(path, ro);
        EXPECT_EQ(s->GetInt("BestScore"), 10);
        EXPECT_FALSE(s->persistent());
        EXPECT_EQ(ErrorLines(), 1u);  // said when opening
        s->SetInt("BestScore", 10);   // unchanged: nothing to write
        EXPECT_EQ(ErrorLines(), 0u);
        // Eight changing calls follow, these five and the three below, DeleteAll among them. None
        // may add an error line, as the one at opening has already told of it.
        for (int i = 0; i < 5; ++i) s->SetInt("BestScore", 20 + i);
        s->SetString("other", "x");
        s->DeleteAll();
        s->SetInt("BestScore", 99);
        EXPECT_EQ(s->GetInt("BestScore"), 99);
        EXPECT_EQ(ErrorLines(), 0u);  // never once per write
        EXPECT_TRUE(s->quarantinedPath().empty());
    }
    EXPECT_EQ(SqliteSettingsStore::Open(path)->GetInt("BestScore"), 10);  // untouched
}

// Permissions do not bind root, so as root the check runs in a child that
// has given up root first.
TEST(SqliteSettingsStore, AWriteProtectedDirectoryKeepsTheFileReadable) {
    testsupport::TempDir dir;
    const auto sub = dir.Path() / "locked";
    std::filesystem::create_directory(sub);
    const std::string path = (sub / "settings.db").string();
    // The temporary store is gone at the end of this statement, so the database is closed before
    // the folder is locked and before the fork; an SQLite connection must not be carried into a
    // child process.
    SqliteSettingsStore::Open(path)->SetInt("BestScore", 10);
    const bool root = geteuid() == 0;
    const uid_t nobody = 65534;
    // The child will run as this user, so it must own the folder and the file for the owner bits
    // set below to apply to it.
    if (root) {
        ASSERT_EQ(chown(sub.c_str(), nobody, nobody), 0);
        ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0);
    }
    // The file keeps its own mode, but without write permission on the folder SQLite cannot create
    // a journal beside it.
    std::filesystem::permissions(sub, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, with a number of its own for each check that fails,
    // which the parent's comparison with 0 prints. _exit skips the exit handlers and the buffered
    // output that the fork copied from the parent.
    if (child == 0) {
        // The group goes first: once setuid has given up root, setgid would be refused.
        if (root && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(10);
        engine::Log::Clear();
        auto s = SqliteSettingsStore::Open(path);
        if (s->GetInt("BestScore") != 10) _exit(11);
        s->SetInt("BestScore", 11);
        s->SetInt("BestScore", 12);
        if (s->GetInt("BestScore") != 12) _exit(12);   // the game goes on in memory
        if (ErrorLines() != 1) _exit(13);              // said once, not per write
        if (!s->quarantinedPath().empty()) _exit(14);  // a sound file is never moved
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Write permission comes back before the last open, and so that the folder's entries can be
    // removed again.
    std::filesystem::permissions(sub, std::filesystem::perms::owner_all);
    // The child's 11 and 12 lived only in its own memory, so the file still holds 10.
    EXPECT_EQ(SqliteSettingsStore::Open(path)->GetInt("BestScore"), 10);
}

TEST(SqliteSettingsStore, AFullDiskKeepsWhatWasWrittenAndGoesOnInMemory) {
    testsupport::TempDir dir;
    const std::string path = dir.File("settings.db");
    SqliteSettingsStore::Options small;
    // At SQLite's default page size of 4096 bytes this is 32 KiB, while the loop below offers 100
    // values of 1000 bytes, so the limit is met partway through.
    small.maxPageCount = 8;
    engine::Log::Clear();
    int written = 0;
    {
        auto s = SqliteSettingsStore::Open(path, small);
        ASSERT_TRUE(s->persistent());
        for (int i = 0; i < 100; ++i) {
            s->SetString("k" + std::to_string(i), std::string(1000, 'y'));
            // Ends up as the number of writes that reached the file: if k19 is the last to do so,
            // written is 20 and the reopened store must hold 20 keys. This works only if
            // persistent() stays false after the first failed write.
            if (s->persistent()) written = i + 1;
        }
        EXPECT_FALSE(s->persistent());
        EXPECT_GT(written, 0);
        EXPECT_EQ(s->All().size(), 100u);  // the game still sees every value
        EXPECT_EQ(ErrorLines(), 1u);
    }
    auto s = SqliteSettingsStore::Open(path);
    EXPECT_EQ(s->All().size(), static_cast<size_t>(written));
    EXPECT_TRUE(s->quarantinedPath().empty());
}

TEST(SqliteSettingsStore, AnUnusablePlaceGivesAnEmptyStoreInMemory) {
    testsupport::TempDir dir;
    WriteFile(dir.File("file"), "x");
    engine::Log::Clear();
    // A plain file stands where a parent folder is needed, so the database cannot be created
    // there.
    auto s = SqliteSettingsStore::Open(dir.File("file") + "/sub/settings.db");
    EXPECT_FALSE(s->persistent());
    EXPECT_EQ(ErrorLines(), 1u);
    s->SetInt("a", 3);
    EXPECT_EQ(s->GetInt("a"), 3);
    EXPECT_EQ(ErrorLines(), 0u);
}

// A link would read and write whatever it points at, another folder's
// settings or a missing file made anew: refused as the event log refuses
// one, with one line, and the settings kept in memory.
TEST(SqliteSettingsStore, ALinkIsRefusedAndNothingBehindItIsReadOrWritten) {
    testsupport::TempDir elsewhere, dir;
    const std::string target = elsewhere.File("settings.db");
    SqliteSettingsStore::Open(target)->SetInt("best", 500);
    std::filesystem::create_symlink(target, dir.Path() / "settings.db");
    // Following this link would create absent.db in the other folder, which the last check rules
    // out.
    std::filesystem::create_symlink(elsewhere.File("absent.db"), dir.Path() / "dangling.db");
    for (const char* name : {"settings.db", "dangling.db"}) {
        SCOPED_TRACE(name);
        engine::Log::Clear();
        auto s = SqliteSettingsStore::Open(dir.File(name));
        // The first link's target does hold "best", so finding the key here would mean the link
        // had been followed.
        EXPECT_FALSE(s->HasKey("best"));
        s->SetInt("best", 7);
        EXPECT_EQ(s->GetInt("best"), 7);  // for this run
        EXPECT_FALSE(s->persistent());
        const auto lines = engine::Log::Drain();
        // Lines of every level are counted here, not errors alone, and the count spans the
        // opening, the write and the reads.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("symbolic link: refused"), std::string::npos) << lines[0].text;
    }
    EXPECT_EQ(SqliteSettingsStore::Open(target)->GetInt("best"), 500);
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("absent.db")));
}
