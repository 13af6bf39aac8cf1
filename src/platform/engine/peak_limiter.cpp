/*
 * Scales interleaved frames in place by one gain shared by all channels, which carries over from
 * one Process call to the next.
 */
#include "platform/engine/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At 48000 Hz and 0.08 s the step is 1/3840 a frame.
PeakLimiter::PeakLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(std::clamp(ceiling, 0.01f, 1.0f)),
      release_(1.0f / std::max(1.0f, static_cast<float>(std::max(sampleRate, 1)) * std::max(releaseSeconds, 0.001f))) {}

void PeakLimiter::Process(float* samples, size_t frames, int channels) {
    if (!samples || channels <= 0) return;
    const size_t n = static_cast<size_t>(channels);
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * n;
        float peak = 0;
        for (size_t c = 0; c < n; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // Back towards unity, but never above what this frame allows.
        gain_ = std::min(1.0f, gain_ + release_);
        // With ceiling 0.98 and gain 1, a peak of 1.96 sets the gain to 0.5.
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        if (gain_ < 1.0f)
            for (size_t c = 0; c < n; ++c) frame[c] *= gain_;
    }
}

}  // namespace engine
