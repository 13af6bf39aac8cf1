/*
 * Builds one audio source per table entry in Awake and plays or stops them by type. Background
 * music and the other sounds have separate switches. Switching off sets the volume to 0 instead of
 * stopping the source, so a looping sound runs on silently and comes back at the volume kept in
 * vollumeData. Effects reach the player through a listener registered in Awake.
 */
#include "screens/main_audio.h"

#include "effects/effect_sound_listener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace screens {
namespace {

// The effects' sounds, played through whichever player is the scene's.
class EffectSounds final : public effects::Brava_EffectSoundListener {
public:
    void OnButtonClick() override { MainAudio::Play(TypeAudio::SoundClick); }
    void OnScreenAnim() override { MainAudio::Play(TypeAudio::SounReady); }
};

// One static instance, so Register and Unregister are given the same address.
EffectSounds& Sounds() {
    static EffectSounds sounds;
    return sounds;
}

}  // namespace

void MainAudio::Awake() {
    AddComponienAudioSources();
    SetBGMusic();
    // Set after the sources and loop flags are ready, so the static Play finds a filled table.
    main = this;
    effects::Brava_EffectSoundListener::Register(&Sounds());
}

void MainAudio::OnDestroy() {
    // If a newer player has taken over main, destroying the old one must neither clear it nor
    // unregister the listener it uses.
    if (main != this) return;
    main = nullptr;
    effects::Brava_EffectSoundListener::Unregister(&Sounds());
}

void MainAudio::AddComponienAudioSources() {
    for (const InputAudio& in : listInputAudio) {
        if (audioDict.count(in.type)) {
            // A second entry would orphan the first source; the table keeps the first.
            engine::Log::Error(std::string("MainAudio: duplicate sound entry ") + TypeAudioName(in.type));
            continue;
        }
        auto* src = gameObject()->AddComponent<engine::AudioSource>();
        src->playOnAwake = false;
        src->clip = in.audioClip;
        src->SetVolume(in.vollume);
        vollumeData[in.type] = in.vollume;
        audioDict[in.type] = src;
    }
}

void MainAudio::SetBGMusic() {
    for (TypeAudio t : {TypeAudio::SoundBG, TypeAudio::SoundScore})
        if (auto it = audioDict.find(t); it != audioDict.end()) it->second->loop = true;
}

void MainAudio::PlaySound(TypeAudio type) {
    const bool allowed = type == TypeAudio::SoundBG ? isSoundBgOn : isSoundOn;
    if (!allowed) return;
    // A sound without an entry has nothing to play; silence is the safe answer.
    if (auto it = audioDict.find(type); it != audioDict.end()) it->second->Play();
}

void MainAudio::StopSound(TypeAudio type) {
    if (auto it = audioDict.find(type); it != audioDict.end()) it->second->Stop();
}

void MainAudio::MuteSound(bool mute) { engine::AudioListener::SetVolume(mute ? 0.0f : 1.0f); }

void MainAudio::SoundOn() {
    isSoundOn = true;
    // SoundOff has overwritten each source's volume with 0, so the configured one comes from
    // vollumeData.
    for (auto& [type, src] : audioDict)
        if (type != TypeAudio::SoundBG) src->SetVolume(vollumeData[type]);
}

void MainAudio::SoundOff() {
    isSoundOn = false;
    for (auto& [type, src] : audioDict)
        if (type != TypeAudio::SoundBG) src->SetVolume(0);
}

void MainAudio::SoundBgOn() {
    // Restores the volume without calling Play: music that PlaySound refused while the switch was
    // off still has to be started.
    isSoundBgOn = true;
    if (auto it = audioDict.find(TypeAudio::SoundBG); it != audioDict.end())
        it->second->SetVolume(vollumeData[TypeAudio::SoundBG]);
}

void MainAudio::SoundBgOff() {
    isSoundBgOn = false;
    if (auto it = audioDict.find(TypeAudio::SoundBG); it != audioDict.end()) it->second->SetVolume(0);
}

}  // namespace screens
