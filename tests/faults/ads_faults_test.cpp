// The whole game with an ad network that fails: a game is played to its end
// and started again, no ad ever covers the board, and failed loads are
// retried at a measured pace rather than in a storm.
#include <gtest/gtest.h>

#include <string>

#include "game_process.h"
#include "support/temp_dir.h"

namespace {

// A game over on a checkerboard, the try-again button, then two minutes of
// the next game. The runner exits 1 when an expectation fails.
const char* kGameOverAndAgain = R"(
board 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101
tray 0 O0 0
tray 1 O1 0
tray 2 O1 0
frames 2
drag 0 0 0
expect state == Waiting
expect panels contains game_over
wait 8
expect state == GameOver
expect ads.onScreen == ""
expect prefs.best == 1
tap try_again
wait 2
expect state == Ingame
expect panels !contains game_over
expect score == 0
wait 120
expect ads.onScreen == ""
expect state == Ingame
dump
)";

constexpr double kScriptSeconds = 3 + 5 * 2.5 + 8 + 2 + 120;  // game time of the script
constexpr double kRetrySeconds = 8;                            // the ads layer's reload pace
constexpr int kFormats = 5;

// Ad slots by adapter and format: how many there are and how many are loaded.
void CountSlots(const json::JsonValue& slots, int& all, int& loaded) {
    if (slots.IsString()) {
        ++all;
        loaded += slots.AsString() == "Loaded";
    }
    for (const auto& item : slots.Items()) CountSlots(item, all, loaded);
}

void ExpectNothingLoaded(const json::JsonValue& dump) {
    int all = 0, loaded = 0;
    CountSlots(faults::At(dump, "ads.slots"), all, loaded);
    EXPECT_GE(all, kFormats);  // every format has its slot in the dump
    EXPECT_EQ(loaded, 0);
}

faults::GameRun Play(const testsupport::TempDir& dir, const std::string& services) {
    faults::WriteText(dir.File("services.json"), services);
    faults::WriteText(dir.File("play.scn"), std::string(faults::kTutorialMoves) + kGameOverAndAgain);
    faults::LaunchOptions launch;
    launch.args = {"--headless", "--data-dir", dir.File("data"), "--services", dir.File("services.json"),
                   "--script", dir.File("play.scn")};
    return faults::RunGame(launch);
}

std::string EveryFormat(const std::string& format) {
    std::string s = R"({"admob":{"formats":{)";
    const char* names[] = {"banner", "native_banner", "interstitial", "app_open", "rewarded"};
    for (int i = 0; i < kFormats; ++i) s += (i ? "," : "") + std::string("\"") + names[i] + "\":" + format;
    return s + "}}}";
}

TEST(AdNetworkFaults, EveryLoadFailingLeavesTheGameWholeAndRetriesPaced) {
    const struct Case {
        const char* name;
        std::string format;
    } cases[] = {
        {"no fill", R"({"fill_rate":0,"load_delay":0.5})"},
        {"network errors", R"({"fill_rate":0,"outcomes":[2,2,2,2,2,2,2,2],"load_delay":0.2})"},
        {"internal errors at once", R"({"fill_rate":0,"outcomes":[0,0,0,0],"load_delay":0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        auto run = Play(dir, EveryFormat(c.format));
        ASSERT_EQ(run.exitCode, 0) << run.Describe() << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
        auto dump = run.LastDump();
        ASSERT_TRUE(dump);
        ExpectNothingLoaded(*dump);
        const int failures = run.LogCount("FailedToLoad");
        EXPECT_GE(failures, 1) << run.Describe();
        EXPECT_LE(failures, kFormats * static_cast<int>(kScriptSeconds / kRetrySeconds + 2)) << run.Describe();
    }
}

TEST(AdNetworkFaults, EveryShowFailingLeavesTheGameWhole) {
    testsupport::TempDir dir;
    auto run = Play(dir, EveryFormat(R"({"show_fail_rate":1,"load_delay":0.2})"));
    ASSERT_EQ(run.exitCode, 0) << run.Describe() << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
}

// No network for the whole run, past the first start: ads, remote config and
// pictures all fail and the game is played through a game over all the same.
TEST(NoNetwork, AGameIsPlayedToItsEndAndAgain) {
    testsupport::TempDir dir;
    auto run = Play(dir, R"({"network":{"reachability":"none"}})");
    ASSERT_EQ(run.exitCode, 0) << run.Describe() << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    auto dump = run.LastDump();
    ASSERT_TRUE(dump);
    EXPECT_EQ(faults::At((*dump), "fetchStatus").AsString(), "FetchedFail");
    ExpectNothingLoaded(*dump);
    EXPECT_LE(run.LogCount("FailedToLoad"), kFormats * static_cast<int>(kScriptSeconds / kRetrySeconds + 2));
}

}  // namespace
