#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

// A tiny additive synthesiser for the game's sound effects. Every voice has
// a raised-cosine attack and release, so nothing starts or stops with a
// click; a looping buffer wraps voices around its end, so a loop has no seam.
class Synth {
public:
    static constexpr int kRate = 44100;
    enum class Wave { Sine, Triangle, Square, Saw };

    struct Note {
        float start = 0;       // seconds
        float length = 0.2f;   // seconds, release included
        float freq = 440;      // Hz at the start
        float freqEnd = 0;     // Hz at the end (0 = no glide); exponential glide
        float amp = 0.5f;
        float attack = 0.004f;
        float release = 0.03f;
        float decay = 0;       // exponential decay rate (1/s), 0 = held
        Wave wave = Wave::Sine;
        float vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
        float harmonics = 1;   // brightness of Square/Saw/Triangle: 1 = full, smaller = duller
    };
    struct Noise {
        float start = 0, length = 0.2f, amp = 0.3f;
        float attack = 0.002f, release = 0.03f, decay = 0;
        float lowpass = 8000, lowpassEnd = 0;  // Hz, glides exponentially when lowpassEnd > 0
        float highpass = 0;                    // Hz, 0 = none
    };

    Synth(float seconds, bool loop, uint32_t seed);

    void Add(const Note& n);
    void Add(const Noise& n);
    // A struck bell or chime: a few inharmonic partials with their own decays.
    void Bell(float start, float freq, float amp, float decay, float length = 1.2f);
    // A MIDI note number as Hz (69 = A4 = 440 Hz).
    static float Midi(float note);

    // The finished clip: DC removed, scaled so its peak is `peak` (0..1 of
    // full scale), with a short safety fade at the ends of a one-shot.
    std::vector<int16_t> Finish(float peak) const;

    size_t size() const { return buf_.size(); }

private:
    void Put(long index, float v);
    float Envelope(float t, float length, float attack, float release, float decay) const;
    float NextRandom();

    std::vector<float> buf_;
    bool loop_;
    uint32_t rng_;
};

}  // namespace artgen
