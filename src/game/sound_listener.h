#pragma once
#include "game/type_audio.h"

namespace game {

// The sound player as the board and the play components see it.
class Brava_SoundListener {
public:
    virtual ~Brava_SoundListener() = default;
    virtual void PlaySound(TypeAudio sound) {}
};

}  // namespace game
