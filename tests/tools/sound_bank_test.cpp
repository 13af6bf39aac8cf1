#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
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

const SoundBank::Clip& ClipNamed(const std::string& name) {
    for (const auto& c : Clips())
        if (c.name == name) return c;
    static const SoundBank::Clip none{};
    ADD_FAILURE() << "no clip " << name;
    return none;
}

// Share of the energy of samples [from, from + n) that lies in the bins
// between `lowHz` and `highHz` (a plain DFT of those bins; Parseval for the whole).
double BandShare(const std::vector<int16_t>& x, size_t from, size_t n, double lowHz, double highHz) {
    n = std::min(n, x.size() > from ? x.size() - from : 0);
    if (n == 0) return 0;
    double total = 0;
    for (size_t i = 0; i < n; ++i) total += static_cast<double>(x[from + i]) * x[from + i];
    if (total <= 0) return 0;
    const double binHz = static_cast<double>(SoundBank::kRate) / static_cast<double>(n);
    const size_t k0 = static_cast<size_t>(std::ceil(lowHz / binHz)), k1 = std::min(n / 2, static_cast<size_t>(highHz / binHz));
    double band = 0;
    for (size_t k = std::max<size_t>(k0, 0); k <= k1; ++k) {
        double re = 0, im = 0;
        const double w = 2 * M_PI * static_cast<double>(k) / static_cast<double>(n);
        for (size_t i = 0; i < n; ++i) {
            re += x[from + i] * std::cos(w * static_cast<double>(i));
            im -= x[from + i] * std::sin(w * static_cast<double>(i));
        }
        // Bins other than 0 and n/2 stand for their mirror too.
        const double weight = (k == 0 || 2 * k == n) ? 1 : 2;
        band += weight * (re * re + im * im) / static_cast<double>(n);
    }
    return band / total;
}

// Where the sound starts: the first sample above 2 % of its peak.
size_t Onset(const std::vector<int16_t>& x) {
    int peak = 0;
    for (int16_t s : x) peak = std::max(peak, std::abs(static_cast<int>(s)));
    for (size_t i = 0; i < x.size(); ++i)
        if (std::abs(static_cast<int>(x[i])) * 50 > peak) return i;
    return 0;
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

TEST(SoundBank, TheDropSoundIsAClickSmallSpeakersPlay) {
    // A drop that clears nothing: most of its energy above 300 Hz, where a
    // phone or laptop speaker still sounds, and short.
    const auto& stop = ClipNamed("SoundStop");
    const double above = 1 - BandShare(stop.samples, 0, stop.samples.size(), 0, 300);
    std::cout << "SoundStop: " << 100 * above << " % of the energy above 300 Hz\n";
    EXPECT_GT(above, 0.7);
    EXPECT_LE(stop.samples.size(), static_cast<size_t>(SoundBank::kRate / 5));
}

TEST(SoundBank, TapAndClearSoundsStartWithANoiseTransient) {
    // Struck, not swelled: loud within a few milliseconds of the start, and
    // that first moment carries a burst of broadband noise (air above 6 kHz),
    // as a real tap or chime has, not a pure tone alone.
    for (const char* name : {"SoundStop", "SoundClick", "SoundSelect", "SounCollect1", "SounCollect2", "SoundGood",
                             "SoundExelent", "SoundPerfect", "SoundOverBest"}) {
        const auto& c = ClipNamed(name);
        const size_t start = Onset(c.samples);
        int peak = 0, early = 0;
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const int a = std::abs(static_cast<int>(c.samples[i]));
            peak = std::max(peak, a);
            if (i < start + SoundBank::kRate * 8 / 1000) early = std::max(early, a);
        }
        const double air = BandShare(c.samples, start, SoundBank::kRate * 12 / 1000, 6000, 22050);
        std::cout << name << ": " << 100.0 * early / peak << " % of the peak within 8 ms, " << 100 * air
                  << " % of the first 12 ms above 6 kHz\n";
        EXPECT_GT(early, peak / 2) << name << " swells in slowly";
        EXPECT_GT(air, 0.04) << name << " starts as a pure tone";
    }
}

TEST(SoundBank, ClipsAreDistinct) {
    std::set<std::vector<int16_t>> seen;
    for (const auto& c : Clips()) EXPECT_TRUE(seen.insert(c.samples).second) << c.name << " duplicates another clip";
}

}  // namespace
