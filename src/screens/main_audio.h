#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/type_audio.h"
#include "platform/engine/audio.h"
#include "platform/engine/component.h"

namespace screens {

using game::TypeAudio;
using game::TypeAudioName;

// One sound of the table, set in the scene.
struct InputAudio {
    TypeAudio type = TypeAudio::SoundBG;
    std::string audioClip;
    float vollume = 1;
};

// The game's one sound player: a source per sound, played by name.
class MainAudio : public engine::Component {
public:
    static inline MainAudio* main = nullptr;
    static MainAudio* Main() { return main; }

    std::vector<InputAudio> listInputAudio;
    std::map<TypeAudio, engine::AudioSource*> audioDict;
    std::map<TypeAudio, float> vollumeData;
    bool isSoundOn = true;
    bool isSoundBgOn = true;
    int bgIndex = 0;

    void Awake() override;
    void OnDestroy() override;

    void AddComponienAudioSources();
    void SetBGMusic();
    void PlaySound(TypeAudio type);
    void StopSound(TypeAudio type);
    static void MuteSound(bool mute);
    void SoundOn();
    void SoundOff();
    void SoundBgOn();
    void SoundBgOff();

    // Plays through the scene's player when there is one.
    static void Play(TypeAudio type) {
        if (main) main->PlaySound(type);
    }
    static void Stop(TypeAudio type) {
        if (main) main->StopSound(type);
    }
};

}  // namespace screens
