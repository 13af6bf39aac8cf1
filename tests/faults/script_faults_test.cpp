// Scenario scripts are outside text as well: a huge or endless one is refused
// with a clear message before anything runs, and so is a bad line anywhere.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
