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
#include "platform/store/desktop/sqlite_settings_store.h"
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
    // What a restored game shows: its score, its bottom row, slot 0's shape.
    int score = 150;
    std::string bottomRow = "1111111111";
    std::string slot0 = "I2";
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

// A script: after `wait 3`, a board where only the single block of slot 0
// fits (bottom row `bottomRow`, the rows above a checkerboard), its drop, the
// game over (checked with `atGameOver`), try again and a dump of the new game.
std::string OneDropToAGameOver(const std::string& bottomRow, const std::string& atGameOver) {
    return "wait 3\nboard 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 "
           "0101010101 1010101010 " +
           bottomRow +
           "\ntray 0 O0 0\ntray 1 O1 0\ntray 2 O1 0\nframes 2\ndrag 0 0 0\nwait 15\nexpect state == GameOver\n" +
           atGameOver + "tap try_again\nwait 3\nexpect state == Ingame\nexpect score == 0\ndump\n";
}

// Runs `play` on each seeded store, side by side, with the services file
// `services` when one is given. Each run must exit 0 without a sanitizer
// report; `check` gets its data folder and its last dump.
void RunPlays(const std::vector<Case>& cases, const std::string& play, const std::string& services,
              const std::function<void(size_t, const testsupport::TempDir&, const json::JsonValue& dump)>& check) {
    std::vector<std::unique_ptr<testsupport::TempDir>> dirs;
    std::vector<faults::LaunchOptions> launches;
    for (const auto& c : cases) {
        dirs.push_back(std::make_unique<testsupport::TempDir>());
        launches.push_back(Launch(*dirs.back(), c));
        faults::WriteText(dirs.back()->File("play.scn"), play);
        if (services.empty()) continue;
        faults::WriteText(dirs.back()->File("services.json"), services);
        launches.back().args.push_back("--services");
        launches.back().args.push_back(dirs.back()->File("services.json"));
    }
    auto runs = faults::RunGames(launches);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& run = runs[i];
        ASSERT_EQ(run.exitCode, 0) << run.Describe() << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err.substr(0, 3000);
        auto dump = run.LastDump();
        ASSERT_TRUE(dump);
        check(i, *dirs[i], *dump);
    }
}

TEST(StoredDataFaults, ADamagedUnfinishedGameStartsAFreshOne) {
    const std::vector<Case> cases = {
        {"a sound save", [](auto& s) { s.SetString("continuedata", Board(10) + "+150+I2-1++O1-0"); }, true},
        {"garbage", [](auto& s) { s.SetString("continuedata", "\x01\xff garbage +++ ---"); }},
        {"cut short", [](auto& s) { s.SetString("continuedata", Board(10).substr(0, 77)); }},
        // What would not break the game resumes it, held to the nearest sound value.
        {"score past int", [](auto& s) { s.SetString("continuedata", Board(10) + "+99999999999999+I2-1++O1-0"); },
         true, INT_MAX},
        {"negative score", [](auto& s) { s.SetString("continuedata", Board(10) + "+-5+I2-1++O1-0"); }, true, 0},
        {"unknown shape", [](auto& s) { s.SetString("continuedata", Board(10) + "+150+Zz9-1++O1-0"); }, true, 150,
         "1111111111", "O0"},
        {"turns out of range", [](auto& s) { s.SetString("continuedata", Board(10) + "+150+I2-4++O1-0"); }, true},
        {"no piece at all", [](auto& s) { s.SetString("continuedata", Board(10) + "+150+++"); }},
        {"a mark that is a digit other than 1",
         [](auto& s) { s.SetString("continuedata", "2-" + Board(10).substr(2) + "+1+I2-1++O1-0"); }, true, 1,
         "0111111111"},
        {"a mark that is not a digit", [](auto& s) { s.SetString("continuedata", "x-" + Board(10).substr(2) + "+1+I2-1++"); }},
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
            EXPECT_EQ(faults::At(*dump, "score").AsInt(), cases[i].score);
            EXPECT_EQ(board[9].AsString(), cases[i].bottomRow);  // row 0 is drawn at the bottom
            EXPECT_EQ(faults::At(tray[0], "type").AsString(), cases[i].slot0);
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
    const std::string play = OneDropToAGameOver("0101010101", "");
    RunPlays(cases, play, "", [](size_t, const testsupport::TempDir& dir, const json::JsonValue&) {
        auto s = store::SqliteSettingsStore::Open(dir.File("data/settings.db"));
        EXPECT_GE(s->GetInt("timeplay", -1), 1);  // a count at the top never wraps round to below zero
        EXPECT_GE(s->GetInt("timeplayduration", -1), 0);
    });
}

// Counters, sums and scores at the edges of their range, from the store and
// from the remote points table, through a line clear and a game over: every
// sum holds at the top, a negative count counts as none, no division by zero.
TEST(StoredDataFaults, HostileCountsAndScoresHoldAtTheTop) {
    const std::vector<std::pair<Case, std::function<void(const json::JsonValue& prefs)>>> hostile = {
        {{"a post-score count of minus one", [](auto& s) { s.SetInt("POST_SCORE_NUMBER_KEY", -1); }},
         [](const json::JsonValue& prefs) { EXPECT_EQ(faults::At(prefs, "POST_SCORE_NUMBER_KEY").AsInt(), 1); }},
        {{"every count and sum at the top",
          [](auto& s) {
              s.SetInt("POST_SCORE_NUMBER_KEY", INT_MAX);
              s.SetString("SCORE_TOTAL_KEY", "9223372036854775807");
              s.SetInt("PlayTimes", INT_MAX);
              s.SetInt("BestScore", INT_MAX);
          }},
         [](const json::JsonValue& prefs) {
             EXPECT_EQ(faults::At(prefs, "POST_SCORE_NUMBER_KEY").AsInt(), INT_MAX);
             EXPECT_EQ(faults::At(prefs, "SCORE_TOTAL_KEY").AsString(), "9223372036854775807");
             EXPECT_EQ(faults::At(prefs, "PlayTimes").AsInt(), INT_MAX);
         }},
        {{"a negative sum of scores",
          [](auto& s) {
              s.SetInt("POST_SCORE_NUMBER_KEY", INT_MIN);
              s.SetString("SCORE_TOTAL_KEY", "-9223372036854775808");
              s.SetInt("PlayTimes", -7);
          }},
         [](const json::JsonValue& prefs) {
             EXPECT_EQ(faults::At(prefs, "POST_SCORE_NUMBER_KEY").AsInt(), 1);
             EXPECT_EQ(faults::At(prefs, "SCORE_TOTAL_KEY").AsString(), "2147483647");
             EXPECT_EQ(faults::At(prefs, "PlayTimes").AsInt(), 1);
         }},
    };
    // A resumed score near the top, and a remote point table of 1e9 a line.
    const std::string play = "wait 3\nexpect score == 2147483600\n" +
                             OneDropToAGameOver("0111111111", "expect score == 2147483647\nexpect prefs.best == 2147483647\n");
    std::vector<Case> cases;
    for (const auto& h : hostile) {
        cases.push_back({h.first.name, [seed = h.first.seed](store::SqliteSettingsStore& s) {
                             s.SetString("continuedata", Board(0) + "+2147483600+O0-0+O1-0+O1-0");
                             s.SetInt("best", 2000000000);
                             seed(s);
                         }});
    }
    RunPlays(cases, play, R"({"firebase": {"values": {"score_line_1": "1000000000"}}})",
             [&hostile](size_t i, const testsupport::TempDir&, const json::JsonValue& dump) {
                 const auto& prefs = faults::At(dump, "prefs");
                 EXPECT_EQ(faults::At(prefs, "best").AsInt(), INT_MAX);
                 hostile[i].second(prefs);
             });
}

}  // namespace
