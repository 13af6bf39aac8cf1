/*
 * Gives a sound's text name by indexing a table with the enum's number, so the table must keep the
 * enum's order.
 */
#include "game/type_audio.h"

namespace game {

const char* TypeAudioName(TypeAudio type) {
    static const char* const kNames[kTypeAudioCount] = {
        "SoundBG",      "SoundScore",   "SoundClick",       "SoundLose",        "SoundStop",
        "SoundCollect", "SoundPutFall", "SoundBoom",        "SoundBop",         "SoundPopup",
        "SoundFinishVideo", "SounCollect1", "SounCollect2", "SounCollect3",     "SounReady",
        "SounCollect4", "SounCollect5", "SoundOverBest",    "SoundGood",        "SoundExelent",
        "SoundPerfect", "SoundFireWorkLeaf", "SoundSelect",
    };
    const int i = static_cast<int>(type);
    // The range test guards the index: 22 gives "SoundSelect", 23 or -1 gives "".
    return i >= 0 && i < kTypeAudioCount ? kNames[i] : "";
}

}  // namespace game
