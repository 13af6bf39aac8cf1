#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

namespace headless {

// No audio device: remembers what was played and stopped so tests can ask.
class HeadlessAudio : public engine::IAudioBackend {
public:
    struct Event {
        enum Kind { Played, Stopped } kind;
        std::string clip;
        bool loop;
        float volume = 1;    // the source's volume when it started
        bool heard = true;   // a speaker would have sounded: source and listener above 0
    };
    int Play(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;
    void SetListenerVolume(float volume) override { listenerVolume_ = volume; }

    float listenerVolume() const { return listenerVolume_; }
    // Events since the last call.
    std::vector<Event> TakeEvents();
    // Clips that have been played, in order, since the last call.
    std::vector<std::string> TakePlayed();
    size_t playingCount() const { return voices_.size(); }

private:
    struct Voice {
        std::string clip;
        bool loop;
    };
    std::map<int, Voice> voices_;
    std::vector<Event> events_;
    int nextVoice_ = 1;
    float listenerVolume_ = 1;
};

}  // namespace headless
