/*
 * Forwards sound calls to the page, which names each playing sound by a number above 0. Calls on a
 * voice of 0 or below end here: they do nothing, or report that nothing plays.
 */
#include "platform/web/web_audio.h"

#include "platform/web/web_imports.h"

namespace web {

int WebAudio::Play(const std::string& clip, float volume, bool loop) {
    return bp_audio_play(clip.data(), static_cast<uint32_t>(clip.size()), volume, loop ? 1 : 0);
}

void WebAudio::Stop(int voice) {
    if (voice > 0) bp_audio_stop(voice);
}

bool WebAudio::IsPlaying(int voice) const { return voice > 0 && bp_audio_playing(voice) != 0; }

void WebAudio::SetVoiceVolume(int voice, float volume) {
    if (voice > 0) bp_audio_voice_volume(voice, volume);
}

void WebAudio::SetListenerVolume(float volume) { bp_audio_listener_volume(volume); }

}  // namespace web
