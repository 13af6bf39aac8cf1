/*
 * Turns clip names into playing SDL_mixer channels and hands the caller a voice number for each
 * sound started. Play fetches the clip through a cache, starts it on a free channel and records
 * channel and chunk under a new number; the later calls find the channel through that record. The
 * constructor sets open_ last, and with it false no sound starts and no voice exists. The mixed
 * sound then passes through one limiter that SDL_mixer calls from its audio thread.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/engine/log.h"
#include "platform/sdl/sdl_assets.h"

namespace sdl {

namespace {
// The channels are summed in floats, which SDL_mixer does not clip; the
// limiter brings the sum under full scale before the device gets it.
void LimitMix(void* user, Uint8* stream, int bytes) {
    if (bytes <= 0) return;
    auto* limiter = static_cast<engine::PeakLimiter*>(user);
    // A frame is one sample for each channel: 8192 bytes of stereo floats are 8192 / (4 * 2) =
    // 1024 frames.
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * SdlAudio::kChannels);
    limiter->Process(reinterpret_cast<float*>(stream), frames, SdlAudio::kChannels);
}
}  // namespace

SdlAudio::SdlAudio(const SdlAssets& assets) : assets_(assets), limiter_(kRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, AUDIO_F32SYS, kChannels, 1024) != 0) {
        engine::Log::Error(std::string("no audio device (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device's own format is the mixer's: the limiter only reads floats.
    if (Mix_QuerySpec(&rate, &format, &channels) == 1 && format == AUDIO_F32SYS && channels == kChannels) {
        // kRate is only a request, so the limiter is rebuilt for the rate the mixer reports. This
        // comes before the hook is set, because the audio thread may call LimitMix from then on.
        limiter_ = engine::PeakLimiter(rate);
        Mix_SetPostMix(LimitMix, &limiter_);
    }
    Mix_AllocateChannels(32);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // The hook goes first, since it points at limiter_, which dies with this object. Channels are
    // halted before their chunks are freed, and the chunks are freed while the mixer is still
    // open.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

// A failed load is cached as nullptr too, so a bad clip is tried and logged once, not at every
// Play.
Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(assets_.SoundPath(clip).c_str());
    if (!chunk) engine::Log::Error("sound '" + clip + "' cannot be loaded; it stays silent");
    chunks_[clip] = chunk;
    return chunk;
}

int SdlAudio::Play(const std::string& clip, float volume, bool loop) {
    if (!open_) return 0;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    // -1 as channel takes the first free one, and the call fails when all 32 are busy. A loop
    // count of -1 repeats until stopped, 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
    // A channel keeps the volume of its last sound, so it is set for each new one: 0.5 becomes 64
    // of 128.
    Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
    const int id = nextVoice_++;
    // A channel is reused by later sounds; forget voices that lost theirs.
    for (auto it = voices_.begin(); it != voices_.end();) it = it->second.channel == channel ? voices_.erase(it) : std::next(it);
    voices_[id] = Voice{channel, chunk};
    return id;
}

void SdlAudio::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // The channel is halted only while it still holds this voice's chunk, so a stale number does
    // not cut off another clip.
    if (Mix_GetChunk(it->second.channel) == it->second.chunk) Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

bool SdlAudio::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    // A sound that ended by itself stays in voices_ until its channel is reused or Stop is called,
    // so being listed is not enough.
    return it != voices_.end() && Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk;
}

void SdlAudio::SetVoiceVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) Mix_Volume(it->second.channel, static_cast<int>(volume * MIX_MAX_VOLUME));
}

void SdlAudio::SetListenerVolume(float volume) {
    if (open_) Mix_MasterVolume(static_cast<int>(volume * MIX_MAX_VOLUME));
}

}  // namespace sdl
