// Sounds that play together never sum past full scale: the clear's pair
// (SounCollect2 with SoundGood, both at the game's 0.8) and made-up mixes
// through the mixer's limiter.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/peak_limiter.h"
#include "platform/sdl/sdl_assets.h"
#include "platform/sdl/sdl_audio.h"
#include "support/temp_dir.h"

namespace {

// A clip as the mixer's float samples, mono.
std::vector<float> LoadClip(const std::string& name) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    const std::string path = sdl::SdlAssets::DefaultFolder() + "/" + name + ".wav";
    std::vector<float> out;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &bytes)) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return out;
    }
    EXPECT_EQ(wav.format, AUDIO_S16LSB) << name;
    EXPECT_EQ(wav.channels, 1) << name;
    const auto* s = reinterpret_cast<const Sint16*>(buffer);
    for (Uint32 i = 0; i < bytes / 2; ++i) out.push_back(static_cast<float>(s[i]) / 32768.0f);
    SDL_FreeWAV(buffer);
    return out;
}

float Peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

// b starts `offset` samples after a; stereo frames as the device gets them.
std::vector<float> MixStereo(const std::vector<float>& a, float va, const std::vector<float>& b, float vb, size_t offset) {
    const size_t frames = std::max(a.size(), offset + b.size());
    std::vector<float> out(frames * 2, 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        float x = i < a.size() ? a[i] * va : 0.0f;
        if (i >= offset && i - offset < b.size()) x += b[i - offset] * vb;
        out[2 * i] = out[2 * i + 1] = x;
    }
    return out;
}

TEST(MixLimiter, TheClearsPairAtEveryStartOffsetStaysUnderFullScale) {
    const auto collect = LoadClip("SounCollect2");
    const auto good = LoadClip("SoundGood");
    ASSERT_FALSE(collect.empty());
    ASSERT_FALSE(good.empty());
    // Started together, and with the praise a beat later as in the game.
    float rawWorst = 0;
    for (size_t offset : {size_t{0}, size_t{441}, size_t{4410}, size_t{13230}, size_t{22050}}) {
        auto mix = MixStereo(collect, 0.8f, good, 0.8f, offset);
        rawWorst = std::max(rawWorst, Peak(mix));
        engine::PeakLimiter limiter(44100);
        // In the device's blocks of 1024 frames.
        for (size_t at = 0; at < mix.size() / 2; at += 1024)
            limiter.Process(mix.data() + at * 2, std::min<size_t>(1024, mix.size() / 2 - at), 2);
        EXPECT_LE(Peak(mix), 0.98f + 1e-6f) << "offset " << offset;
    }
    // The pair alone does pass full scale: the limiter is what holds it.
    EXPECT_GT(rawWorst, 1.0f);
}

// The game's own mixer on SDL's disk audio driver, which writes the
// device's stream (floats) to a file: what a speaker would get.
TEST(MixLimiter, TheGamesMixerPlaysTheClearsPairUnderFullScale) {
    testsupport::TempDir dir;
    const std::string stream = dir.File("stream.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
    ASSERT_EQ(SDL_Init(0), 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        sdl::SdlAssets assets(renderer, sdl::SdlAssets::DefaultFolder());
        sdl::SdlAudio audio(assets);
        ASSERT_TRUE(audio.available());
        const int collect = audio.Play("SounCollect2", 0.8f, false);
        const int good = audio.Play("SoundGood", 0.8f, false);
        ASSERT_NE(collect, 0);
        ASSERT_NE(good, 0);
        while (audio.IsPlaying(collect) || audio.IsPlaying(good)) SDL_Delay(50);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_AUDIODRIVER");
    std::ifstream in(stream, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    ASSERT_GT(samples.size(), 44100u * 2) << "a second of sound at least";
    const float peak = Peak(samples);
    EXPECT_LE(peak, 0.98f + 1e-6f);
    EXPECT_GT(peak, 0.5f) << "the clips did play";
}

struct LimiterCase {
    const char* name;
    float level;        // a constant-amplitude square wave of this peak
    float expectPeak;   // the output's peak after the first block
};

TEST(MixLimiter, QuietMixesPassUntouchedLoudOnesAreHeldAtTheCeiling) {
    const LimiterCase cases[] = {
        {"quiet", 0.5f, 0.5f},
        {"just under", 0.97f, 0.97f},
        {"over", 1.3f, 0.98f},
        {"far over", 4.0f, 0.98f},
    };
    for (const auto& c : cases) {
        engine::PeakLimiter limiter(44100);
        std::vector<float> wave(4096 * 2);
        for (size_t i = 0; i < wave.size(); ++i) wave[i] = ((i / 2) / 50) % 2 ? c.level : -c.level;
        limiter.Process(wave.data(), wave.size() / 2, 2);
        std::vector<float> tail(wave.begin() + 2048, wave.end());
        EXPECT_NEAR(Peak(wave), c.expectPeak, 1e-5f) << c.name;
        EXPECT_NEAR(Peak(tail), c.expectPeak, 1e-5f) << c.name;
    }
}

TEST(MixLimiter, TheGainComesBackToUnityAfterALoudPassage) {
    engine::PeakLimiter limiter(1000, 0.98f, 0.1f);  // back within 100 frames
    std::vector<float> loud(20, 2.0f);
    limiter.Process(loud.data(), loud.size(), 1);
    EXPECT_LT(limiter.gain(), 0.5f);
    std::vector<float> quiet(200, 0.3f);
    limiter.Process(quiet.data(), quiet.size(), 1);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
    EXPECT_FLOAT_EQ(quiet.back(), 0.3f);
    EXPECT_LT(quiet.front(), 0.3f);  // still coming back at first
}

}  // namespace
