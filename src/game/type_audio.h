#pragma once
#include <string>

namespace game {

// The game's sounds: the play side asks for them and the player plays them
// by these values. Each name is also the clip's asset name.
enum class TypeAudio : int {
    SoundBG = 0,
    SoundScore = 1,
    SoundClick = 2,
    SoundLose = 3,
    SoundStop = 4,
    SoundCollect = 5,
    SoundPutFall = 6,
    SoundBoom = 7,
    SoundBop = 8,
    SoundPopup = 9,
    SoundFinishVideo = 10,
    SounCollect1 = 11,
    SounCollect2 = 12,
    SounCollect3 = 13,
    SounReady = 14,
    SounCollect4 = 15,
    SounCollect5 = 16,
    SoundOverBest = 17,
    SoundGood = 18,
    SoundExelent = 19,
    SoundPerfect = 20,
    SoundFireWorkLeaf = 21,
    SoundSelect = 22,
};

inline constexpr int kTypeAudioCount = 23;

// "SoundBG", "SoundScore", ...; "" for a value outside the table.
const char* TypeAudioName(TypeAudio type);

}  // namespace game
