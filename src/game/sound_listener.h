#pragma once

namespace game {

// The sound player as the board and the play components see it.
class Brava_SoundListener {
public:
    // Sound numbers of the sound table used by the play side.
    static constexpr int SoundStop = 4;
    static constexpr int SoundPutFall = 6;
    static constexpr int SounCollect1 = 11;
    static constexpr int SounCollect2 = 12;
    static constexpr int SounReady = 14;

    virtual ~Brava_SoundListener() = default;
    // Play a sound by its number.
    virtual void PlaySound(int sound) {}
};

}  // namespace game
