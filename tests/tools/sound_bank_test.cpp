#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <algorithm>
#include <vector>

#include "artgen/sound_bank.h"

namespace {
using artgen::SoundBank;

const std::vector<SoundBank::Clip>& Clips() {
    static const auto clips = SoundBank::RenderAll();
    return clips;
}

TEST(SoundBank, OneClipPerSoundTypeInValueOrder) {
    const std::vector<std::string> want = {
        "SoundBG",      "SoundScore",   "SoundClick",   "SoundLose",     "SoundStop",        "SoundCollect",
        "SoundPutFall", "SoundBoom",    "SoundBop",     "SoundPopup",    "SoundFinishVideo", "SounCollect1",
        "SounCollect2", "SounCollect3", "SounReady",    "SounCollect4",  "SounCollect5",     "SoundOverBest",
        "SoundGood",    "SoundExelent", "SoundPerfect", "SoundFireWorkLeaf", "SoundSelect"};
    ASSERT_EQ(Clips().size(), 23u);
    EXPECT_EQ(SoundBank::Names(), want);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(Clips()[i].name, want[i]);
    // The two sounds whose sources loop.
    for (const auto& c : Clips()) EXPECT_EQ(c.loop, c.name == "SoundBG" || c.name == "SoundScore") << c.name;
}

TEST(SoundBank, EveryClipIsAudibleAndNeverClips) {
    for (const auto& c : Clips()) {
        ASSERT_FALSE(c.samples.empty()) << c.name;
        const double seconds = static_cast<double>(c.samples.size()) / SoundBank::kRate;
        EXPECT_GE(seconds, 0.05) << c.name;
        EXPECT_LE(seconds, 10.0) << c.name;
        int peak = 0;
        double sum = 0;
        for (int16_t s : c.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            sum += static_cast<double>(s) * s;
        }
        const double rmsDb = 20 * std::log10(std::sqrt(sum / static_cast<double>(c.samples.size())) / 32768.0);
        EXPECT_LT(peak, 32000) << c.name << " reaches full scale";
        EXPECT_GT(peak, 8000) << c.name << " is too quiet";
        EXPECT_GT(rmsDb, -30) << c.name;
        EXPECT_LT(rmsDb, -6) << c.name;
        EXPECT_GT(c.volume, 0) << c.name;
        EXPECT_LE(c.volume, 1) << c.name;
    }
}

TEST(SoundBank, OneShotsStartAndEndInSilence) {
    for (const auto& c : Clips()) {
        if (c.loop) continue;
        EXPECT_LT(std::abs(c.samples.front()), 50) << c.name;
        EXPECT_LT(std::abs(c.samples.back()), 50) << c.name;
    }
}

TEST(SoundBank, LoopsHaveNoStepAtTheSeam) {
    for (const auto& c : Clips()) {
        if (!c.loop) continue;
        // The jump from the last sample to the first is no bigger than the
        // steps almost everywhere inside the clip (its 99th percentile).
        std::vector<int> steps;
        for (size_t i = 1; i < c.samples.size(); ++i) steps.push_back(std::abs(c.samples[i] - c.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        const int maxStep = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), maxStep) << c.name;
    }
}

TEST(SoundBank, ClipsAreDistinct) {
    std::set<std::vector<int16_t>> seen;
    for (const auto& c : Clips()) EXPECT_TRUE(seen.insert(c.samples).second) << c.name << " duplicates another clip";
}

}  // namespace
