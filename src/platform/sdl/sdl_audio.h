/*
 * Declares the sound backend and the state behind its voice numbers: a cache of loaded clips and a
 * map from each number to the channel and chunk it was started with.
 */
#pragma once
#include <map>
#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/peak_limiter.h"

struct Mix_Chunk;

namespace sdl {

class SdlAssets;

// Sound through SDL_mixer. Without an audio device the game runs silent
// (one log line), every call then does nothing.
class SdlAudio : public engine::IAudioBackend {
public:
    explicit SdlAudio(const SdlAssets& assets);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    bool available() const { return open_; }
    int Play(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;
    void SetListenerVolume(float volume) override;

private:
    Mix_Chunk* Chunk(const std::string& clip);
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };
    // Held by reference and read when a clip is first loaded, so the assets must outlive the
    // playing calls.
    const SdlAssets& assets_;
    // The mixer keeps this member's address while the device is open.
    engine::PeakLimiter limiter_;
    bool open_ = false;
    // Owned here and freed in the destructor; nullptr marks a clip that failed to load.
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, Voice> voices_;
    // Starts at 1 because Play returns 0 for no sound.
    int nextVoice_ = 1;
};

}  // namespace sdl
