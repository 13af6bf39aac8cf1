/*
 * Forwards sound requests to the audio backend and keeps the voice id of the last clip started by
 * Play, through which later volume changes and stops reach it. Without a backend, volumes are
 * still stored but nothing sounds.
 */
#include "platform/engine/audio.h"

#include "platform/engine/engine.h"

namespace engine {

void AudioListener::SetVolume(float v) {
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (auto* b = Engine::audioBackend()) b->SetListenerVolume(volume_);
}

void AudioSource::SetVolume(float v) {
    volume_ = v;
    if (auto* b = Engine::audioBackend(); b && voice_) b->SetVoiceVolume(voice_, v);
}

void AudioSource::Play() {
    auto* b = Engine::audioBackend();
    if (!b || clip.empty()) return;
    // The old voice is stopped before its id is overwritten, or a looping clip could no longer be
    // reached.
    if (voice_) b->Stop(voice_);
    voice_ = b->Play(clip, volume_, loop);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    // The voice id is dropped, so Stop and later volume changes do not affect a one-shot.
    if (auto* b = Engine::audioBackend(); b && !oneShotClip.empty()) b->Play(oneShotClip, volume_ * volumeScale, false);
}

void AudioSource::Stop() {
    if (auto* b = Engine::audioBackend(); b && voice_) b->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    auto* b = Engine::audioBackend();
    return b && voice_ && b->IsPlaying(voice_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
