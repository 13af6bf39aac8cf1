#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// The game's 23 sound effects, one per sound type, in the order of their
// numeric values; each clip is named after its type ("SoundClick.wav").
class SoundBank {
public:
    struct Clip {
        std::string name;
        bool loop = false;
        float volume = 1;  // suggested playback volume of the clip
        std::vector<int16_t> samples;
    };
    static constexpr int kRate = 44100;
    static const std::vector<std::string>& Names();
    static std::size_t Count();
    // One clip by its place in Names(); an empty clip past the end.
    static Clip Render(std::size_t index);
    static std::vector<Clip> RenderAll();
};

}  // namespace artgen
