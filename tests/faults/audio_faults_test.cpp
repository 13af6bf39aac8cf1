// Sound without an audio device: the desktop backend says so once and the
// game runs silent; every sound call then does nothing.
#if defined(BP_HAVE_SDL)
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdl/sdl_assets.h"
#include "platform/sdl/sdl_audio.h"

namespace {

int ErrorLines(const std::vector<engine::LogLine>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines) n += l.level == engine::LogLevel::Error && l.text.find(part) != std::string::npos;
    return n;
}

// Runs `body` in a child process (SDL keeps its driver choice per process)
// with the given audio driver; the child's exit status is the result.
int InChild(const char* driver, int (*body)()) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        const int code = body();
        SDL_Quit();
        _exit(code);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

int SilentWithoutADevice() {
    engine::Log::Clear();
    sdl::SdlAssets assets(nullptr, sdl::SdlAssets::DefaultFolder());
    sdl::SdlAudio audio(assets);
    if (audio.available()) return 1;
    for (int i = 0; i < 50; ++i) {
        const int voice = audio.Play("SoundLose", 1.0f, i % 2 == 0);
        if (voice != 0) return 2;
        if (audio.IsPlaying(voice)) return 3;
        audio.SetVoiceVolume(voice, 0.5f);
        audio.Stop(voice);
        audio.SetListenerVolume(0.3f);
    }
    const auto lines = engine::Log::Drain();
    if (ErrorLines(lines, "no audio device") != 1) return 4;  // said once, not per sound
    if (lines.size() != 1) return 5;                          // and nothing else
    return 0;
}

int OpenWithTheDummyDevice() {
    engine::Log::Clear();
    sdl::SdlAssets assets(nullptr, sdl::SdlAssets::DefaultFolder());
    sdl::SdlAudio audio(assets);
    if (!audio.available()) return 1;
    if (ErrorLines(engine::Log::Drain(), "no audio device") != 0) return 2;
    return 0;
}

TEST(AudioFaults, NoAudioDeviceMeansOneLineAndSilence) {
    EXPECT_EQ(InChild("bp-no-such-driver", SilentWithoutADevice), 0);
}

// The same code with a device that SDL always has opens it, so the silent
// case above comes from the missing device and not from the test.
TEST(AudioFaults, ADeviceIsUsedWhenThereIsOne) { EXPECT_EQ(InChild("dummy", OpenWithTheDummyDevice), 0); }

}  // namespace
#endif
