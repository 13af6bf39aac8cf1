// The whole game on a data directory it cannot write, or on a full disk: it
// starts, plays whole games and exits 0; each file's trouble is said once,
// never once per write, and nothing is written anywhere else instead.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "game_process.h"
#include "platform/store/desktop/sqlite_settings_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

int FilesIn(const fs::path& dir) {
    int n = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// The last memory sample's count of games played.
int GamesPlayed(const std::string& memoryReport) {
    const auto end = memoryReport.find_last_of('{');
    if (end == std::string::npos) return -1;
    auto sample = json::JsonValue::Parse(memoryReport.substr(end));
    return sample ? faults::At(*sample, "games").AsInt(-1) : -1;
}

// Permissions do not bind root, so the game runs as nobody here.
TEST(StorageFaults, AReadOnlyDataDirectoryStillGivesWholeGames) {
    testsupport::TempDir dir;
    const fs::path data = dir.Path() / "data";
    fs::create_directory(data);
    chmod(dir.Path().c_str(), 0755);
    chmod(data.c_str(), 0555);  // owned by root: nobody may read but not write
    const std::string report = dir.File("memory.jsonl");
    faults::WriteText(report, "");
    chmod(report.c_str(), 0666);

    faults::LaunchOptions launch;
    launch.asNobody = true;
    launch.workDir = data.string();
    launch.args = {"--headless", "--autoplay", "--seconds", "1500", "--data-dir", data.string(), "--report-memory", report};
    auto run = faults::RunGame(launch);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_GE(GamesPlayed(faults::ReadText(report)), 5) << faults::ReadText(report);
    EXPECT_EQ(FilesIn(data), 0);
    // One line for each file the game keeps, and no other line about the folder.
    EXPECT_EQ(run.LogCount("settings.db"), 1) << run.Describe();
    EXPECT_EQ(run.LogCount("events.jsonl"), 1) << run.Describe();
    EXPECT_EQ(run.LogCount("firebase_installation_id"), 1) << run.Describe();
    EXPECT_EQ(run.LogCount(data.string()), 3) << run.Describe();
    EXPECT_EQ(run.LogCount("cannot be written"), 0) << run.Describe();
}

// /dev/full takes every write with "no space left". The event log does not
// follow a link at all, so it refuses this one, also once.
TEST(StorageFaults, AFullDiskKeepsTheGameGoingAndIsSaidOncePerFile) {
    testsupport::TempDir dir;
    const fs::path data = dir.Path() / "data";
    fs::create_directory(data);
    fs::create_symlink("/dev/full", data / "events.jsonl");
    fs::create_symlink("/dev/full", data / "settings.db");
    const std::string report = dir.File("memory.jsonl");

    faults::LaunchOptions launch;
    launch.args = {"--headless", "--autoplay", "--seconds", "1500", "--data-dir", data.string(), "--report-memory", report};
    auto run = faults::RunGame(launch);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_GE(GamesPlayed(faults::ReadText(report)), 5) << faults::ReadText(report);
    EXPECT_EQ(run.LogCount("Settings store"), 1) << run.Describe();
    EXPECT_EQ(run.LogCount("event log"), 1) << run.Describe();
    EXPECT_EQ(run.LogCount("events.jsonl is a symbolic link: refused"), 1) << run.Describe();
}

// A settings file that is sound SQLite but refuses the game's writes (here a
// trigger aborts them) is set aside at start; the game saves into a fresh one.
TEST(StorageFaults, ASettingsFileThatRefusesWritesIsSetAsideAndTheGameSavesAgain) {
    testsupport::TempDir dir;
    const fs::path data = dir.Path() / "data";
    fs::create_directory(data);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "settings.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                               "CREATE TRIGGER no BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    faults::WriteText(dir.File("play.scn"), "wait 3\ndump\n");
    faults::LaunchOptions launch;
    launch.args = {"--headless", "--data-dir", data.string(), "--script", dir.File("play.scn")};
    auto run = faults::RunGame(launch);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.LogCount("Settings store"), 1) << run.Describe();
    EXPECT_EQ(run.LogCount("trigger"), 1) << run.Describe();
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(data)) kept += entry.path().filename().string().starts_with("settings.db.corrupt-");
    EXPECT_EQ(kept, 1);
    auto store = store::SqliteSettingsStore::Open((data / "settings.db").string());
    EXPECT_TRUE(store->quarantinedPath().empty());
    EXPECT_EQ(store->GetInt("timeplay", 0), 1);  // the first start was saved
}

}  // namespace
