// The stored settings are outside text too: a damaged or hostile value of a
// key the game reads at start gives its default and a playable game, never a
// crash or a half-restored board.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_process.h"
#include "platform/store/sqlite_settings_store.h"
#include "support/temp_dir.h"

namespace {

// A board of the game's size with the given rows (top row first) as marks.
std::string Board(int filledCells) {
    std::string s;
    for (int i = 0; i < 100; ++i) s += std::string(i < filledCells ? "1" : "0") + "-";
    return s;
}

struct Case {
    std::string name;
    std::function<void(store::SqliteSettingsStore&)> seed;
    bool restored = false;  // the unfinished game comes back
};

faults::LaunchOptions Launch(const testsupport::TempDir& dir, const Case& c) {
    {
        std::filesystem::create_directories(dir.Path() / "data");
        auto s = store::SqliteSettingsStore::Open(dir.File("data/settings.db"));
        // A player past the tutorial with a game left mid-way.
        s->SetInt("my_first_open", 0);
        s->SetInt("is_first_startup_app", 0);
        s->SetInt("timeplay", 3);
        s->SetInt("continue", 1);
        c.seed(*s);
    }
    faults::WriteText(dir.File("play.scn"), "wait 4\ndump\n");
    faults::LaunchOptions launch;
    launch.args = {"--headless", "--data-dir", dir.File("data"), "--script", dir.File("play.scn")};
    return launch;
}

TEST(StoredDataFaults, ADamagedUnfinishedGameStartsAFreshOne) {
    const std::vector<Case> cases = {
        {"a sound save", [](auto& s) { s.SetString("continuedata", Board(10) + "+150+I2-1++O1-0"); }, true},
        {"garbage", [](auto& s) { s.SetString("continuedata", "\x01\xff garbage +++ ---"); }},
        {"cut short", [](auto& s) { s.SetString("continuedata", Board(10).substr(0, 77)); }},
        {"score past int", [](auto& s) { s.SetString("continuedata", Board(10) + "+99999999999999+I2-1++O1-0"); }},
        {"negative score", [](auto& s) { s.SetString("continuedata", Board(10) + "+-5+I2-1++O1-0"); }},
        {"unknown shape", [](auto& s) { s.SetString("continuedata", Board(10) + "+150+Zz9-1++O1-0"); }},
        {"turns out of range", [](auto& s) { s.SetString("continuedata", Board(10) + "+150+I2-4++O1-0"); }},
        {"no piece at all", [](auto& s) { s.SetString("continuedata", Board(10) + "+150+++"); }},
        {"a mark that is not 0 or 1", [](auto& s) { s.SetString("continuedata", "2-" + Board(10).substr(2) + "+1+I2-1++"); }},
        {"far too long", [](auto& s) { s.SetString("continuedata", std::string(2u << 20, '1')); }},
        {"stored as a number", [](auto& s) { s.SetInt("continuedata", 12345); }},
    };
    std::vector<std::unique_ptr<testsupport::TempDir>> dirs;
    std::vector<faults::LaunchOptions> launches;
    for (const auto& c : cases) {
        dirs.push_back(std::make_unique<testsupport::TempDir>());
        launches.push_back(Launch(*dirs.back(), c));
    }
    auto runs = faults::RunGames(launches);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& run = runs[i];
        ASSERT_EQ(run.exitCode, 0) << run.Describe();
        auto dump = run.LastDump();
        ASSERT_TRUE(dump);
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err.substr(0, 3000);
        EXPECT_EQ(faults::At(*dump, "state").AsString(), "Ingame");
        EXPECT_EQ(faults::At(*dump, "typePlay").AsString(), "Normal");
        const auto& board = faults::At(*dump, "board");
        const auto& tray = faults::At(*dump, "tray");
        ASSERT_EQ(board.Size(), 10u);
        ASSERT_EQ(tray.Size(), 3u);
        if (cases[i].restored) {
            EXPECT_EQ(faults::At(*dump, "score").AsInt(), 150);
            EXPECT_EQ(board[9].AsString(), "1111111111");  // row 0 is drawn at the bottom
            EXPECT_EQ(faults::At(tray[0], "type").AsString(), "I2");
            EXPECT_TRUE(faults::At(tray[1], "type").IsNull());
            EXPECT_EQ(faults::At(tray[2], "type").AsString(), "O1");
        } else {
            // A fresh game: empty board, no score, a full tray.
            EXPECT_EQ(faults::At(*dump, "score").AsInt(), 0);
            for (size_t r = 0; r < board.Size(); ++r) EXPECT_EQ(board[r].AsString(), "0000000000") << r;
            for (size_t k = 0; k < tray.Size(); ++k) EXPECT_EQ(faults::At(tray[k], "state").AsString(), "Show") << k;
        }
    }
}

// Counters and switches read at start hold any number an old or tampered
// store can hold; the game starts, plays through a game over and starts again.
TEST(StoredDataFaults, ExtremeCountersAndSwitchesStillGiveAGame) {
    const std::vector<Case> cases = {
        {"at the top of the range",
         [](auto& s) {
             // (not the rate popup's period: a period of INT_MAX games rightly offers it at game INT_MAX)
             for (const char* k : {"timeplay", "best", "timeplayduration", "durationavg"}) s.SetInt(k, INT_MAX);
             s.SetInt("sound", 7);
             s.SetInt("continue", 0);
         }},
        {"at the bottom of the range",
         [](auto& s) {
             // (a count of games below one means a first launch: the tutorial; not set here)
             for (const char* k : {"best", "timeplayduration", "durationavg", "number_play_to_popup_rate"})
                 s.SetInt(k, INT_MIN);
             s.SetInt("sound", -1);
             s.SetInt("continue", 0);
         }},
        {"texts where numbers belong",
         [](auto& s) {
             for (const char* k : {"best", "sound", "continue", "levels_display_fullscreen_ads"})
                 s.SetString(k, "'; DROP TABLE settings; --");
         }},
    };
    const char* play = R"(wait 3
board 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101
tray 0 O0 0
tray 1 O1 0
tray 2 O1 0
frames 2
drag 0 0 0
wait 12
expect state == GameOver
tap try_again
wait 3
expect state == Ingame
expect score == 0
dump
)";
    std::vector<std::unique_ptr<testsupport::TempDir>> dirs;
    std::vector<faults::LaunchOptions> launches;
    for (const auto& c : cases) {
        dirs.push_back(std::make_unique<testsupport::TempDir>());
        launches.push_back(Launch(*dirs.back(), c));
        faults::WriteText(dirs.back()->File("play.scn"), play);
    }
    auto runs = faults::RunGames(launches);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& run = runs[i];
        ASSERT_EQ(run.exitCode, 0) << run.Describe() << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err.substr(0, 3000);
        auto dump = run.LastDump();
        ASSERT_TRUE(dump);
        auto s = store::SqliteSettingsStore::Open(dirs[i]->File("data/settings.db"));
        EXPECT_GE(s->GetInt("timeplay", -1), 1);  // a count at the top never wraps round to below zero
        EXPECT_GE(s->GetInt("timeplayduration", -1), 0);
    }
}

}  // namespace
