// The game in its window (SDL's dummy video driver), as a player starts and
// closes it: each launch deals a new game, and closing never waits on the
// network, saved.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "game_process.h"
#include "platform/engine/player_prefs.h"
#include "platform/store/desktop/sqlite_settings_store.h"
#include "support/http_test_server.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::vector<std::pair<std::string, std::string>> kDummyWindow = {{"SDL_VIDEODRIVER", "dummy"},
                                                                      {"SDL_AUDIODRIVER", "dummy"}};

// The board where nothing fits, and the drop that ends the game: the next
// launch deals a fresh one.
const char* kLoseTheGame =
    "board 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 "
    "0101010101\ntray 0 O0 0\ntray 1 O1 0\ntray 2 O1 0\nframes 2\ndrag 0 0 0\nwait 10\nexpect state == GameOver\n";

std::string StoredText(const std::string& dataDir, const std::string& key) {
    auto store = store::SqliteSettingsStore::Open(dataDir + "/settings.db");
    engine::PrefValue value;
    return store && store->Get(key, value) ? value.stringValue : std::string();
}

// A headless first launch in `dataDir` playing `script`.
void Prepare(testsupport::TempDir& dir, const std::string& dataDir, const std::string& script,
             const std::vector<std::string>& extra = {}) {
    const std::string path = dir.File("prepare.scn");
    faults::WriteText(path, script);
    std::vector<std::string> args = {"--headless", "--data-dir", dataDir, "--script", path};
    args.insert(args.end(), extra.begin(), extra.end());
    const faults::GameRun run = faults::RunGame({args});
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
}


TEST(WindowLaunch, TwoLaunchesWithoutASeedDealTwoGamesAndLogTheirSeeds) {
    testsupport::TempDir dir;
    const std::string base = dir.File("base");
    Prepare(dir, base, std::string(faults::kTutorialMoves) + kLoseTheGame);
    ASSERT_EQ(StoredText(base, "continuedata"), "");
    std::string dealt[2];
    std::string seeds[2];
    for (int i = 0; i < 2; ++i) {
        const std::string data = dir.File("launch" + std::to_string(i));
        fs::copy(base, data, fs::copy_options::recursive);
        faults::LaunchOptions window;
        window.args = {"--data-dir", data};
        window.env = kDummyWindow;
        faults::RunningGame game(window);
        // The new game is dealt once the loading scene is through.
        std::this_thread::sleep_for(std::chrono::seconds(6));
        ASSERT_EQ(::kill(game.Pid(), SIGTERM), 0);
        const faults::GameRun run = game.Finish();
        ASSERT_EQ(run.exitCode, 0) << run.Describe();
        for (const auto& line : run.log)
            if (line.rfind("seed ", 0) == 0) seeds[i] = line;
        EXPECT_NE(seeds[i].find("from the system's entropy"), std::string::npos) << run.Describe();
        dealt[i] = StoredText(data, "continuedata");
        EXPECT_FALSE(dealt[i].empty()) << run.Describe();
    }
    EXPECT_NE(seeds[0], seeds[1]);
    EXPECT_NE(dealt[0], dealt[1]) << "both launches dealt " << dealt[0];
}

// Closing while a transfer hangs on a server that never answers: the
// window ends well within half a second, and the game is saved.
struct HangingCase {
    const char* name;
    const char* path;          // the address that never answers
    bool pictureOfAHouseAd;    // else the remote configuration itself
};

TEST(WindowClose, AHangingTransferDoesNotHoldTheCloseUp) {
    const HangingCase cases[] = {{"remote configuration", "/rc.json", false}, {"house-ad picture", "/pic.png", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::HttpTestServer server;
        testsupport::HttpTestServer::Reply never;
        never.neverAnswer = true;
        server.Route(c.path, never);
        testsupport::TempDir dir;
        const std::string data = dir.File("data");
        std::string remote = server.Url(c.path);
        if (c.pictureOfAHouseAd) {
            // The house-ad panel of a later launch, its picture on the server.
            std::string text = faults::ReadText(faults::ScenarioDir() + "/remote/house_ads.json");
            const std::string old = "http://127.0.0.1:9/none.png";
            ASSERT_NE(text.find(old), std::string::npos);
            text.replace(text.find(old), old.size(), server.Url(c.path));
            remote = dir.File("house_ads.json");
            faults::WriteText(remote, text);
        }
        Prepare(dir, data, faults::kTutorialMoves, {"--remote-config", remote});
        faults::LaunchOptions window;
        window.args = {"--data-dir", data, "--remote-config", remote};
        window.env = kDummyWindow;
        window.killAfterSeconds = 30;
        faults::RunningGame game(window);
        ASSERT_TRUE(faults::WaitFor([&] { return server.RequestCount(c.path) > 0; }, 20)) << "the transfer never started";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto asked = Clock::now();
        ASSERT_EQ(::kill(game.Pid(), SIGTERM), 0);
        const faults::GameRun run = game.Finish();
        const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
        EXPECT_EQ(run.exitCode, 0) << run.Describe();
        EXPECT_FALSE(run.killed);
        // A close that waited on the transfer would run into the 30 s kill; the
        // close's own time (well under 0.5 s) is measured by bench/window_close.
        EXPECT_LT(seconds, 3.0) << run.Describe();
        if (!c.pictureOfAHouseAd) {
            EXPECT_FALSE(StoredText(data, "continuedata").empty());
        }
    }
}

}  // namespace

namespace {

// Where a window's log lines go: the game's own texts (the kernel's
// "I just executed Event 6 ..." and the engine log's) reach the terminal
// only when asked; otherwise the data directory's bounded file has them.
struct LogCase {
    const char* name;
    std::vector<std::string> args;
    bool onTerminal;
    bool inDataFile;
};

TEST(WindowLog, ThePlayersWindowKeepsItsLogInTheDataDirectory) {
    const LogCase cases[] = {
        {"no --log", {"--log", ""}, false, true},
        {"--verbose", {"--log", "", "--verbose"}, true, true},
        {"--log -", {"--log", "-"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::string data = dir.File("data");
        faults::LaunchOptions window;
        window.args = c.args;
        window.args.insert(window.args.end(), {"--data-dir", data});
        window.env = kDummyWindow;
        faults::RunningGame game(window);
        const std::string file = data + "/blockpuzzle.log";
        // The loading scene's kernel start prints its event lines.
        const bool started = faults::WaitFor([&] { return faults::ReadText(file).find("I just executed") != std::string::npos ||
                                                 game.OutSoFar().find("I just executed") != std::string::npos; },
                                     20);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_EQ(::kill(game.Pid(), SIGTERM), 0);
        const faults::GameRun run = game.Finish();
        ASSERT_EQ(run.exitCode, 0) << run.Describe();
        EXPECT_TRUE(started || !c.inDataFile) << run.Describe();
        const std::string terminal = run.out + run.err;
        const std::string kept = faults::ReadText(file);
        EXPECT_EQ(terminal.find("I just executed Event 6 with") != std::string::npos, c.onTerminal) << terminal;
        EXPECT_EQ(terminal.find("from the system's entropy") != std::string::npos, c.onTerminal) << terminal;
        EXPECT_EQ(kept.find("I just executed Event 6 with") != std::string::npos, c.inDataFile) << kept;
        EXPECT_EQ(kept.find("from the system's entropy") != std::string::npos, c.inDataFile) << kept;
    }
}

}  // namespace
