// Scenario scripts are outside text as well: a huge or endless one is refused
// with a clear message before anything runs, and so is a bad line anywhere.
#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "game_process.h"
#include "support/temp_dir.h"

namespace {

faults::GameRun RunScript(const testsupport::TempDir& dir, const std::string& script) {
    faults::LaunchOptions launch;
    launch.args = {"--headless", "--data-dir", dir.File("data"), "--script", script};
    launch.killAfterSeconds = 60;
    return faults::RunGame(launch);
}

TEST(ScriptFaults, AScriptPastItsBoundIsRefusedWithItsSize) {
    testsupport::TempDir dir;
    const std::string big = dir.File("big.scn");
    std::string text;
    while (text.size() <= (4u << 20)) text += "# a comment line that goes on and on, all the way to the end\n";
    faults::WriteText(big, text + "dump\n");
    for (const std::string& script : {big, std::string("/dev/zero")}) {
        const auto run = RunScript(dir, script);
        EXPECT_EQ(run.exitCode, 2) << run.Describe();
        EXPECT_NE(run.err.find("cannot read script " + script + ": larger than 4194304 bytes (a script may hold at most 4 MiB)"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.Dumps().empty());
    }
    const auto folder = RunScript(dir, dir.Path().string());
    EXPECT_EQ(folder.exitCode, 2) << folder.Describe();
    EXPECT_NE(folder.err.find("it is a folder, not a file"), std::string::npos) << folder.err;
}

TEST(ScriptFaults, AnUnknownShapeInATrayLineStopsTheRunBeforeAnythingHappens) {
    testsupport::TempDir dir;
    faults::WriteText(dir.File("tray.scn"), "dump\nwait 3\ntray 1 L1 1\ntray 0 Q9 0\ndump\n");
    const auto run = RunScript(dir, dir.File("tray.scn"));
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    EXPECT_NE(run.err.find("tray.scn:4: tray: no shape is called 'Q9'"), std::string::npos) << run.err;
    EXPECT_TRUE(run.Dumps().empty());
}

// The processes whose parent is `pid`.
int ChildrenOf(int pid) {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        int parent = 0;
        if (rest >> state >> parent && parent == pid) ++n;
    }
    return n;
}

int OpenFiles(int pid) {
    int n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
         it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// Each scripted restart hands the process over: after many of them the game
// is still the one process that was started, with no parent left waiting
// behind it and no more open files than after none.
TEST(ScriptFaults, RestartsLeaveNoProcessBehind) {
    const std::string program = faults::GameBinary();
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " (set BP_GAME_BINARY)";
    struct Probe {
        int restarts;
        int children = -1, files = -1;
    };
    Probe probes[] = {{0}, {12}};
    for (Probe& probe : probes) {
        testsupport::TempDir dir;
        std::string script = "wait 0.5\n";
        for (int i = 0; i < probe.restarts; ++i) script += "restart\nwait 0.2\n";
        // The last run stays up while it is looked at.
        faults::WriteText(dir.File("restarts.scn"), script + "dump\nwait 1000000\n");
        faults::LaunchOptions launch;
        launch.args = {"--headless", "--data-dir", dir.File("data"), "--script", dir.File("restarts.scn")};
        launch.killAfterSeconds = 120;
        faults::RunningGame game(launch);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (game.OutSoFar().find("\"frame\"") == std::string::npos && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        probe.children = ChildrenOf(game.Pid());
        probe.files = OpenFiles(game.Pid());
        const auto run = game.Finish(true);
        SCOPED_TRACE(probe.restarts);
        ASSERT_EQ(run.Dumps().size(), 1u) << run.Describe();
        EXPECT_EQ(run.signal, SIGKILL) << run.Describe();  // it was still running: killed here, not crashed
        EXPECT_EQ(probe.children, 0);
        // One --log file over every launch, the last one's lines on disk
        // although it was killed.
        EXPECT_EQ(run.LogCount("FireBaseController initialized"), probe.restarts + 1) << run.Describe();
    }
    // Nothing open is carried from run to run (a journal or a socket may be
    // open at the moment of looking, so a few either way).
    EXPECT_LT(probes[1].files, probes[0].files + 4);
}

}  // namespace
