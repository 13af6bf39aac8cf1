/*
 * Mixes tones and noise into one float buffer and turns it into 16-bit samples. Bell builds Notes
 * and hands them to Add; both Add overloads compute a sample, shape it with Envelope and sum it
 * into the buffer through Put, so voices may overlap in time. Noise voices share one random state,
 * so the order in which they are added changes the result. Finish works on a copy and sets the
 * final level, so mixing may exceed 1 and may go on after a call.
 */
#include "artgen/synth.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {
constexpr double kTau = 6.283185307179586;

float RaisedCosine(float x) {  // 0 -> 0, 1 -> 1, smooth at both ends
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return 0.5f - 0.5f * static_cast<float>(std::cos(kTau / 2 * x));
}
}  // namespace

// A zero seed becomes 1 because xorshift would stay at zero for ever.
Synth::Synth(float seconds, bool loop, uint32_t seed)
    : buf_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), loop_(loop), rng_(seed ? seed : 1) {}

float Synth::Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Adds to what is there. A loop wraps the index, so the buffer must not be empty; a one-shot drops
// samples outside its range.
void Synth::Put(long index, float v) {
    const long n = static_cast<long>(buf_.size());
    if (loop_) {
        index %= n;
        // % keeps the sign of the index, so -1 stays -1 and must be moved to n - 1.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    buf_[static_cast<size_t>(index)] += v;
}

// Attack and release multiply, so if they overlap in a short voice it never reaches full level.
// With length 0.2 and release 0.03, t = 0.185 is halfway through the release and gives 0.5.
float Synth::Envelope(float t, float length, float attack, float release, float decay) const {
    float e = RaisedCosine(attack > 0 ? t / attack : 1.0f);
    e *= RaisedCosine(release > 0 ? (length - t) / release : 1.0f);
    if (decay > 0) e *= std::exp(-decay * t);
    return e;
}

float Synth::NextRandom() {  // xorshift32, -1..1
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_) / 2147483648.0f - 1.0f;
}

void Synth::Add(const Note& n) {
    const long first = std::lround(n.start * kRate);
    const long count = std::lround(n.length * kRate);
    // Harmonic weights of the wave shape, worked out once per note.
    constexpr int kMaxHarmonics = 24;
    double weight[kMaxHarmonics + 1] = {};
    for (int k = 1; k <= kMaxHarmonics; ++k) {
        double a = 0;
        if (n.wave == Wave::Saw) a = 1.0 / k;
        if (n.wave == Wave::Square) a = (k % 2) ? 1.0 / k : 0;
        if (n.wave == Wave::Triangle) a = (k % 2) ? ((k / 2) % 2 ? -1.0 : 1.0) / (k * k) : 0;
        // The fundamental keeps its full weight whatever the brightness. At harmonics = 0.5 the
        // third harmonic of a saw drops from 1/3 to 1/12.
        weight[k] = a * std::pow(static_cast<double>(n.harmonics), k - 1);
    }
    // Phase is summed sample by sample, so glides and vibrato change the pitch without a jump in
    // the wave.
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float f = n.freq;
        if (n.freqEnd > 0) f = n.freq * std::pow(n.freqEnd / n.freq, t / n.length);
        if (n.vibratoDepth > 0)
            f *= std::pow(2.0f, n.vibratoDepth / 12.0f * static_cast<float>(std::sin(kTau * n.vibratoHz * t)));
        phase += kTau * f / kRate;
        double v = 0;
        if (n.wave == Wave::Sine) {
            v = std::sin(phase);
        } else {
            // Band-limited: harmonics below 15 kHz only, sin(k x) by recurrence.
            const int maxK = std::max(1, std::min(kMaxHarmonics, static_cast<int>(15000.0f / f)));
            // sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x), which needs one sine and one cosine
            // per sample however many harmonics are summed.
            const double s1 = std::sin(phase), c2 = 2 * std::cos(phase);
            double prev = 0, cur = s1, norm = 0;
            for (int k = 1; k <= maxK; ++k) {
                v += weight[k] * cur;
                norm += std::fabs(weight[k]);
                const double next = c2 * cur - prev;
                prev = cur;
                cur = next;
            }
            // Dividing by the weights actually used keeps v within -1..1 even as a glide changes
            // maxK.
            v /= norm > 0 ? norm : 1;
        }
        Put(first + i, static_cast<float>(v) * n.amp * Envelope(t, n.length, n.attack, n.release, n.decay));
    }
}

void Synth::Add(const Noise& n) {
    const long first = std::lround(n.start * kRate);
    const long count = std::lround(n.length * kRate);
    float lp1 = 0, lp2 = 0, hp = 0, hpIn = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float fc = n.lowpass;
        if (n.lowpassEnd > 0) fc = n.lowpass * std::pow(n.lowpassEnd / n.lowpass, t / n.length);
        // Smoothing factor of a one-pole low-pass: 8000 Hz gives about 0.68. Two poles in series
        // make the cutoff steeper.
        const float a = 1 - static_cast<float>(std::exp(-kTau * fc / kRate));
        const float x = NextRandom();
        lp1 += a * (x - lp1);
        lp2 += a * (lp1 - lp2);
        float y = lp2;
        if (n.highpass > 0) {
            const float k = static_cast<float>(std::exp(-kTau * n.highpass / kRate));
            hp = k * (hp + y - hpIn);
            hpIn = y;
            y = hp;
        }
        Put(first + i, y * n.amp * Envelope(t, n.length, n.attack, n.release, n.decay));
    }
}

void Synth::Bell(float start, float freq, float amp, float decay, float length) {
    // Partial ratios of a small struck bar, brighter partials dying faster.
    static constexpr float kRatio[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.4f};
    static constexpr float kAmp[] = {1.0f, 0.42f, 0.30f, 0.14f, 0.08f};
    for (int k = 0; k < 5; ++k) {
        // The ratios rise, so the remaining partials would be too high as well. At 4000 Hz the
        // fourth would be 16280 Hz, leaving three.
        if (freq * kRatio[k] > 16000) break;
        Note n;
        n.start = start;
        n.length = length;
        n.freq = freq * kRatio[k];
        n.amp = amp * kAmp[k];
        n.attack = 0.002f;
        n.release = std::min(0.25f, length * 0.4f);
        n.decay = decay * (1 + 0.9f * static_cast<float>(k));
        Add(n);
    }
}

std::vector<int16_t> Synth::Finish(float peak) const {
    std::vector<float> x = buf_;
    if (loop_) {
        // A loop cannot be filtered across its seam cheaply; taking out the
        // mean removes its DC without touching the shape.
        double mean = 0;
        for (float v : x) mean += v;
        mean /= static_cast<double>(x.size());
        for (float& v : x) v -= static_cast<float>(mean);
    } else {
        // One-pole high-pass at 15 Hz.
        const float k = static_cast<float>(std::exp(-kTau * 15.0 / kRate));
        float prevIn = 0, prevOut = 0;
        for (float& v : x) {
            const float out = k * (prevOut + v - prevIn);
            prevIn = v;
            prevOut = out;
            v = out;
        }
        // The fades come after the filter, whose output need not end at zero; they force the first
        // and last samples to 0.
        const size_t fadeIn = static_cast<size_t>(0.002 * kRate), fadeOut = static_cast<size_t>(0.010 * kRate);
        for (size_t i = 0; i < fadeIn && i < x.size(); ++i)
            x[i] *= RaisedCosine(static_cast<float>(i) / static_cast<float>(fadeIn));
        for (size_t i = 0; i < fadeOut && i < x.size(); ++i)
            x[x.size() - 1 - i] *= RaisedCosine(static_cast<float>(i) / static_cast<float>(fadeOut));
    }
    float maxAbs = 0;
    for (float v : x) maxAbs = std::max(maxAbs, std::fabs(v));
    // A silent buffer gets gain 0 instead of a division by zero.
    const float gain = maxAbs > 0 ? peak / maxAbs : 0;
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        const long s = std::lround(x[i] * gain * 32767.0f);
        // The clamp keeps a peak above 1 from wrapping round in the 16-bit cast.
        out[i] = static_cast<int16_t>(std::clamp(s, -32767L, 32767L));
    }
    return out;
}

}  // namespace artgen
