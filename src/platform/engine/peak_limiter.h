#pragma once
#include <cstddef>

namespace engine {

// Keeps a mix of sounds under full scale: where the summed samples would
// pass the ceiling the gain drops at once to just what fits (no sample
// ever passes it), then comes back to unity over the release time. A
// signal that stays under the ceiling is passed through untouched.
class PeakLimiter {
public:
    PeakLimiter(int sampleRate, float ceiling = 0.98f, float releaseSeconds = 0.08f);
    // Interleaved float frames, in place.
    void Process(float* samples, size_t frames, int channels);
    float gain() const { return gain_; }

private:
    float ceiling_;
    float release_;  // the gain's step back to unity, a frame
    float gain_ = 1;
};

}  // namespace engine
