// A short soak: half an hour of game time of the headless autoplay. Under a
// sanitizer build the leak checker runs at its exit; in every build the live
// objects (the block pool among them), routines and tweens must stay flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game_process.h"
#include "support/temp_dir.h"

namespace {

struct Sample {
    double time = 0;
    int games = 0, objects = 0, routines = 0, tweens = 0, rssKb = 0;
};

std::vector<Sample> ReadSamples(const std::string& text) {
    std::vector<Sample> samples;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto v = json::JsonValue::Parse(line);
        if (!v) continue;
        samples.push_back({faults::At(*v, "time").AsDouble(), faults::At(*v, "games").AsInt(),
                           faults::At(*v, "objects").AsInt(), faults::At(*v, "routines").AsInt(),
                           faults::At(*v, "tweens").AsInt(), faults::At(*v, "rssKb").AsInt()});
    }
    return samples;
}

TEST(Soak, HalfAnHourOfAutoplayStaysFlat) {
    testsupport::TempDir dir;
    const std::string report = dir.File("memory.jsonl");
    faults::LaunchOptions launch;
    launch.killAfterSeconds = 240;
    launch.env = {{"ASAN_OPTIONS", "detect_leaks=1"}};
    launch.args = {"--headless", "--autoplay", "--seconds", "1800", "--data-dir", dir.File("data"),
                   "--report-memory", report};
    auto run = faults::RunGame(launch);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err.substr(0, 4000);

    const auto samples = ReadSamples(faults::ReadText(report));
    ASSERT_GE(samples.size(), 20u);  // one a minute
    EXPECT_GE(samples.back().time, 1800.0);
    EXPECT_GE(samples.back().games, 5);
    // The first half warms up (pools fill); the second must be flat.
    const std::vector<Sample> half(samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    const Sample& first = half.front();
    for (const Sample& s : half) {
        SCOPED_TRACE(s.time);
        EXPECT_LE(s.objects, first.objects + first.objects / 20 + 10);
        EXPECT_LE(s.routines, first.routines + 20);
        EXPECT_LE(s.tweens, first.tweens + 50);
        EXPECT_LE(s.rssKb, first.rssKb + first.rssKb / 4 + 4096);
    }
}

}  // namespace
