// Two games on one data directory would each keep their own copy of the
// settings and undo each other's best score and counters: while one plays,
// every other start there is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "game_process.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// Until the first game has opened its settings (at most a minute).
bool WaitForFile(const fs::path& file) {
    for (int i = 0; i < 1200 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(file);
}

TEST(SharedDataDirectory, WhileOneGamePlaysEveryOtherStartThereIsRefused) {
    testsupport::TempDir dir;
    const std::string data = dir.File("data");
    const std::string script = dir.File("play.scn");
    faults::WriteText(script, "wait 2\ndump frame prefs\n");
    faults::RunningGame first({{"--headless", "--autoplay", "--seconds", "3000", "--data-dir", data}});
    ASSERT_TRUE(WaitForFile(fs::path(data) / "settings.db"));

    const std::vector<std::pair<std::string, std::string>> noDisplay = {{"SDL_VIDEODRIVER", "dummy"},
                                                                        {"SDL_AUDIODRIVER", "dummy"}};
    const struct {
        const char* what;
        faults::LaunchOptions launch;
    } cases[] = {
        {"a headless script", {{"--headless", "--data-dir", data, "--script", script}}},
        {"a headless autoplay", {{"--headless", "--autoplay", "--seconds", "60", "--data-dir", data}}},
        {"a window", {{"--data-dir", data}, noDisplay, "", false, 60}},
        {"a script in a window", {{"--data-dir", data, "--script", script}, noDisplay}},
    };
    for (const auto& c : cases) {
        const faults::GameRun second = faults::RunGame(c.launch);
        EXPECT_EQ(second.exitCode, 2) << c.what << "\n" << second.Describe();
        EXPECT_NE(second.err.find("the game is already open with the data directory " + data), std::string::npos)
            << c.what << ": " << second.err;
        EXPECT_EQ(second.out, "") << c.what;
    }
    const faults::GameRun firstRun = first.Finish(/*kill=*/true);
    EXPECT_EQ(firstRun.signal, SIGKILL);

    // The kill left no lock behind: the next game starts there.
    const faults::GameRun next = faults::RunGame({{"--headless", "--data-dir", data, "--script", script}});
    EXPECT_EQ(next.exitCode, 0) << next.Describe();
    EXPECT_TRUE(next.LastDump()) << next.Describe();
}
}  // namespace
