// Scenario scripts are outside text as well: a huge or endless one is refused
// with a clear message before anything runs, and so is a bad line anywhere.
#include <gtest/gtest.h>

#include <sys/stat.h>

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
    const auto run = RunScript(dir, big);
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    EXPECT_NE(run.err.find("cannot read script " + big + ": larger than 4194304 bytes (a script may hold at most 4 MiB)"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.Dumps().empty());
    // A device or a FIFO could block the start or never end.
    const std::string fifo = dir.File("fifo.scn");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string script, message;
    } refused[] = {
        {dir.Path().string(), "it is a folder, not a file"},
        {"/dev/zero", "it is not a regular file"},
        {fifo, "it is not a regular file"},
    };
    for (const auto& c : refused) {
        const auto other = RunScript(dir, c.script);
        EXPECT_EQ(other.exitCode, 2) << other.Describe();
        EXPECT_NE(other.err.find("cannot read script " + c.script + ": " + c.message), std::string::npos) << other.err;
    }
}

// A script whose game time passes its bound is refused at the line where it
// does, before anything runs; so is one past its restarts.
TEST(ScriptFaults, AScriptPastItsGameTimeIsRefusedAtItsLine) {
    testsupport::TempDir dir;
    std::string restarts;
    for (int i = 0; i < 101; ++i) restarts += "restart\n";
    const struct {
        std::string text;
        int line;
        const char* message;
    } cases[] = {
        {"dump\nwait 1e300\n", 2, "24 hours of game time"},
        {"frames 2147483647\n", 1, "24 hours of game time"},
        {"dump\nwait 80000\nframes 383999\nwait 1\n", 4, "24 hours of game time"},
        {"dump\n" + restarts, 102, "at most 100 times"},
    };
    for (const auto& c : cases) {
        faults::WriteText(dir.File("long.scn"), c.text);
        const auto run = RunScript(dir, dir.File("long.scn"));
        EXPECT_EQ(run.exitCode, 2) << run.Describe();
        EXPECT_NE(run.err.find("long.scn:" + std::to_string(c.line) + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.Dumps().empty());
    }
}

// A script's commands are kept as its text: a file of millions of short
// lines takes a few times its size, not a hundred.
TEST(ScriptFaults, AScriptOfManyShortLinesTakesAFewTimesItsSize) {
    testsupport::TempDir dir;
    std::string text;
    text.reserve(4u << 20);
    while (text.size() + 8 < (4u << 20)) text += "up\n";
    const int badLine = static_cast<int>(text.size() / 3) + 1;
    faults::WriteText(dir.File("ups.scn"), text + "fly\n");  // refused at its last line, after every other is read
    const auto run = RunScript(dir, dir.File("ups.scn"));
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    EXPECT_NE(run.err.find("ups.scn:" + std::to_string(badLine) + ": unknown command 'fly'"), std::string::npos) << run.err;
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed blocks in quarantine: its peak says nothing.
    EXPECT_LT(run.peakMemoryKb, 64 * 1024) << "kB at the peak";
#endif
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
        faults::WriteText(dir.File("restarts.scn"), script + "dump\nwait 80000\n");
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
