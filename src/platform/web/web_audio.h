#pragma once
#include "platform/engine/audio.h"

namespace web {

// Sounds through the page's WebAudio; the page owns the decoded clips and
// stays silent until the first tap unlocks audio.
class WebAudio : public engine::IAudioBackend {
public:
    int Play(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;
    void SetListenerVolume(float volume) override;
};

}  // namespace web
