/*
 * Keeps a table of looping voices and a log of events in place of sound output. Play and Stop
 * append to the log, and both Take methods empty that same log.
 */
#include "platform/headless/headless_audio.h"

namespace headless {

int HeadlessAudio::Play(const std::string& clip, float volume, bool loop) {
    const int id = nextVoice_++;
    // One-shot clips are over at once in a world without a device; loops last.
    if (loop) voices_[id] = Voice{clip, loop};
    // The heard flag is settled here; a later change of listener volume does not alter it.
    events_.push_back({Event::Played, clip, loop, volume, volume > 0 && listenerVolume_ > 0});
    return id;
}

void HeadlessAudio::Stop(int voice) {
    auto it = voices_.find(voice);
    // A one-shot's id was never stored, so stopping it, or stopping a loop twice, records no
    // event.
    if (it == voices_.end()) return;
    events_.push_back({Event::Stopped, it->second.clip, it->second.loop, 0, false});
    voices_.erase(it);
}

bool HeadlessAudio::IsPlaying(int voice) const { return voices_.count(voice) != 0; }
void HeadlessAudio::SetVoiceVolume(int, float) {}

std::vector<HeadlessAudio::Event> HeadlessAudio::TakeEvents() {
    std::vector<Event> out;
    out.swap(events_);
    return out;
}

std::vector<std::string> HeadlessAudio::TakePlayed() {
    std::vector<std::string> out;
    // TakeEvents empties the whole log, so the Stopped events are discarded along with it.
    for (auto& e : TakeEvents())
        if (e.kind == Event::Played) out.push_back(e.clip);
    return out;
}

}  // namespace headless
