#pragma once
#include <string>

#include "platform/engine/component.h"

namespace engine {

// Where sounds really go: SDL_mixer on the desktop, a recorder headless.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts a clip by name; returns a voice id (0 when nothing could play).
    virtual int Play(const std::string& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual void SetListenerVolume(float volume) = 0;
};

// The global listener volume (0 silences everything).
class AudioListener {
public:
    static float volume() { return volume_; }
    static void SetVolume(float v);

private:
    static inline float volume_ = 1;
};

// A sound player on an object: one clip, volume and loop.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;

    void Awake() override;
    void OnDisable() override;

private:
    float volume_ = 1;
    int voice_ = 0;
};

}  // namespace engine
