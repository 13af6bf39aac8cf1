/*
 * Holds the source tree to a table of allowed includes between folders. The first test scans the
 * real sources and runs layers::Check on them with that table, and the last uses the same scan for
 * one narrower rule about a single header. The tests between them need no files: they feed UnitOf
 * and Check small made-up inputs, so a mistake in the checker shows up apart from a mistake in the
 * sources.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "include_layers.h"

namespace {
using layers::Check;
using layers::Edge;
using layers::Include;
using layers::Table;

// Which folder may include which, bottom to top. A new folder or a new edge
// is a design decision: add it here, downward only.
const Table kAllowed = {
    {"platform/engine", {}},
    {"platform/imageio", {"platform/engine"}},
    {"platform/json", {"platform/engine"}},
    {"platform/store", {"platform/engine"}},
    {"platform/process", {"platform/engine"}},
    {"platform/headless", {"platform/engine"}},
    {"platform/net", {"platform/engine", "platform/imageio"}},
    {"platform/eventlog", {"platform/engine", "platform/json"}},
    {"platform/services", {"platform/engine", "platform/json", "platform/net"}},
    {"platform/firebase",
     {"platform/engine", "platform/eventlog", "platform/json", "platform/net", "platform/services"}},
    {"platform/admob", {"platform/engine", "platform/json", "platform/net", "platform/services"}},
    {"platform/appsflyer", {"platform/engine", "platform/eventlog", "platform/services"}},
    {"platform/facebook", {"platform/engine", "platform/eventlog", "platform/services"}},
    {"platform/sdl", {"platform/engine", "platform/json", "platform/net"}},
    {"platform/web", {"platform/engine", "platform/store", "platform/net"}},
    {"sdk/kernel", {"platform/engine", "platform/firebase"}},
    {"sdk/remote_config",
     {"sdk/kernel", "platform/engine", "platform/json", "platform/firebase", "platform/appsflyer"}},
    {"sdk/analytics",
     {"sdk/remote_config", "sdk/kernel", "platform/engine", "platform/json", "platform/firebase",
      "platform/appsflyer", "platform/facebook"}},
    {"sdk/ads",
     {"sdk/analytics", "sdk/remote_config", "sdk/kernel", "platform/engine", "platform/admob"}},
    {"game/rules", {"platform/engine"}},
    {"effects", {"platform/engine"}},
    {"game", {"game/rules", "platform/engine", "sdk/remote_config", "sdk/kernel"}},
    {"play", {"game", "game/rules", "effects", "platform/engine"}},
    {"screens",
     {"game", "game/rules", "play", "effects", "sdk/ads", "sdk/analytics", "sdk/remote_config", "sdk/kernel",
      "platform/engine", "platform/firebase"}},
    {"promo",
     {"game", "game/rules", "screens", "effects", "sdk/analytics", "sdk/remote_config", "sdk/kernel",
      "platform/engine", "platform/json", "platform/net"}},
    {"sim",
     {"game/rules", "sdk/ads", "sdk/analytics", "sdk/remote_config", "sdk/kernel", "platform/engine",
      "platform/json", "platform/process"}},
    {"app",
     {"game", "game/rules", "play", "screens", "effects", "promo", "sdk/ads", "sdk/analytics", "sdk/remote_config",
      "sdk/kernel", "platform/engine", "platform/imageio",
      "platform/json", "platform/store", "platform/net", "platform/eventlog", "platform/services",
      "platform/firebase", "platform/admob", "platform/appsflyer", "platform/facebook", "platform/process",
      "platform/headless", "platform/sdl", "platform/web"}},
};

// Known exceptions, each to be removed, never added to.
const std::set<Edge> kKnownCycles = {};

// The environment variable wins over the path compiled in, so a built test can be pointed at
// another checkout without a rebuild.
std::string SourceDir() {
    const char* root = std::getenv("BP_SOURCE_DIR");
    return std::string(root ? root : BP_SOURCE_DIR) + "/src";
}

TEST(Layers, SourceTreeIncludesOnlyDownward) {
    const std::vector<Include> includes = layers::ScanIncludes(SourceDir());
    // An empty scan has no bad includes and would pass unnoticed, so a wrong path has to fail here
    // first.
    ASSERT_GT(includes.size(), 100u) << "no sources found under " << SourceDir();
    // Each fault becomes a failure of its own, so one run lists them all. A cycle inside kAllowed
    // is reported here too, even when no include uses its edges.
    for (const std::string& fault : Check(includes, kAllowed, kKnownCycles)) ADD_FAILURE() << fault;
}

TEST(Layers, UnitsOfPaths) {
    // The first two rows are the pair to keep apart: both start with "game", but only the path
    // under game/rules gets the longer unit.
    const std::pair<const char*, const char*> cases[] = {
        {"game/grid_controller.cpp", "game"},         {"game/rules/board_mask.h", "game/rules"},
        {"platform/engine/time.h", "platform/engine"}, {"sdk/ads/ads_manager.h", "sdk/ads"},
        {"sdk/kernel/kernel.h", "sdk/kernel"},         {"sdk/remote_config/remote_config_key.h", "sdk/remote_config"},
        {"sdk/analytics/norva_log_level_end.cpp", "sdk/analytics"},
        {"app/main_scene.cpp", "app"},
    };
    for (const auto& [path, unit] : cases) EXPECT_EQ(layers::UnitOf(path), unit) << path;
}

// The check itself: each bad tree yields a fault that names it.
TEST(Layers, CheckFindsEveryKindOfFault) {
    // A sound table for the rows that test includes. Permission does not pass through a middle
    // unit: top may include low because its own row says so, not because mid may.
    const Table table = {{"low", {}}, {"mid", {"low"}}, {"top", {"mid", "low"}}};
    // Each row brings its own table and exceptions, since a cycle or a stale exception is a fault
    // of those and not of the includes.
    struct Case {
        const char* name;
        std::vector<Include> includes;
        Table table;
        std::set<Edge> known;
        const char* fault;  // a part of the one expected fault; empty: none
    } cases[] = {
        {"downward", {{"top/a.cpp", "mid/b.h"}, {"mid/b.cpp", "low/c.h"}}, table, {}, ""},
        {"own folder", {{"low/a.cpp", "low/b.h"}}, table, {}, ""},
        {"upward", {{"low/a.cpp", "top/b.h"}}, table, {}, "low may not depend on top"},
        {"unknown folder", {{"new/a.cpp", "low/b.h"}}, table, {}, "folder new is not in the layer table"},
        {"cycle in the table", {{"mid/a.cpp", "low/b.h"}}, {{"low", {"mid"}}, {"mid", {"low"}}}, {}, "layer cycle"},
        {"known cycle", {{"mid/a.cpp", "low/b.h"}, {"low/a.cpp", "mid/b.h"}},
         {{"low", {"mid"}}, {"mid", {"low"}}}, {{"low", "mid"}}, ""},
        {"stale exception", {{"mid/a.cpp", "low/b.h"}}, {{"low", {"mid"}}, {"mid", {"low"}}}, {{"low", "mid"}},
         "no longer used"},
    };
    for (const Case& c : cases) {
        // The cycle row gives exactly one fault: the search starts at low, goes to mid and meets
        // low again, and mid is finished by the time the outer loop reaches it. With low to mid
        // excepted, only mid to low is left and the cycle is gone. The stale row has the same
        // tables but no include from low to mid, so the exception itself is the fault.
        const std::vector<std::string> faults = Check(c.includes, c.table, c.known);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.name << ": " << (faults.empty() ? "" : faults.front());
        } else {
            // Must hold before front() is read. The exact count also catches a bad tree that sets
            // off a second, unrelated fault.
            ASSERT_EQ(faults.size(), 1u) << c.name;
            EXPECT_NE(faults.front().find(c.fault), std::string::npos) << c.name << ": " << faults.front();
        }
    }
}

// The rules play by the RulesConfig they are handed, never by the remote
// record's process-wide fields: in game/rules only the record itself
// includes its header, so no rule can name a field (a header of the rules
// that included it would be listed too).
TEST(Layers, NoRuleReadsTheRemoteRecord) {
    const std::string record = "game/rules/fire_base_controller2.h";
    // The record's own header and source are the two files that may name it.
    const std::set<std::string> own = {record, "game/rules/fire_base_controller2.cpp"};
    int rulesFiles = 0;
    for (const Include& inc : layers::ScanIncludes(SourceDir())) {
        if (layers::UnitOf(inc.file) != "game/rules") continue;
        // Goes up once per quoted include, so a file with three of them adds three.
        ++rulesFiles;
        // The target is compared as written in the include line, so it has to be spelled from src/
        // to match.
        if (inc.target == record && !own.count(inc.file)) ADD_FAILURE() << inc.file << " reads the remote record";
    }
    // Without this lower bound, a moved or renamed rules folder would leave nothing to check and
    // the test would still pass.
    EXPECT_GT(rulesFiles, 20) << "no rules sources found under " << SourceDir();
}

}  // namespace
