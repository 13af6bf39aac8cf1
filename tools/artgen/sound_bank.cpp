/*
 * Synthesises sound effects as 16-bit samples. A function for one sound, or for a family of
 * similar ones, creates its own Synth, adds notes, noise bursts and bells at chosen times, and has
 * Finish scale the mix. Because of that scaling, the amplitudes inside a function only set the
 * balance between its voices; the number given to Finish sets the peak. A table ties the functions
 * to names and playback settings, and Names, Count and Render all read it, so an index means the
 * same clip in each. Nothing is synthesised until Render calls a row's function, and clips share
 * no synth state, so they can be rendered in any order.
 */
#include "artgen/sound_bank.h"

#include <functional>

#include "artgen/synth.h"

namespace artgen {

namespace {
using W = Synth::Wave;
using N = Synth::Note;
using Z = Synth::Noise;
// Takes fractions too: SoundLose glides to a note 0.6 semitones lower by passing 66.4.
float M(float m) { return Synth::Midi(m); }

// The strike of a tap or a mallet: a few milliseconds of bright noise, so a
// sound starts like a real hit rather than a pure tone.
void Strike(Synth& s, float start, float amp, float highpass = 2500, float length = 0.01f) {
    // The release scales with the length, so a shorter strike still fades over its last 70 percent
    // instead of being mostly release.
    s.Add(Z{.start = start, .length = length, .amp = amp, .attack = 0.0005f, .release = length * 0.7f, .lowpass = 14000,
            .highpass = highpass});
}

// Two- or three-note chime used by the clear sounds; `root` in MIDI.
void Chime(Synth& s, std::initializer_list<float> notes, float gap, float amp, float decay) {
    // Notes start `gap` seconds apart but ring much longer, so they overlap into a chord. With
    // three notes and a gap of 0.05 the last bell starts at 0.10 and ends at 1.20, just filling
    // the 1.2 seconds that Collect allots; a wider gap or a fourth note needs a longer buffer
    // there.
    float t = 0;
    for (float n : notes) {
        s.Bell(t, M(n), amp, decay, 1.1f);
        Strike(s, t, amp * 1.5f, 5000, 0.008f);
        // A soft sine an octave down gives the chime body.
        s.Add(N{.start = t, .length = 0.6f, .freq = M(n - 12), .amp = amp * 0.25f, .attack = 0.004f,
                .release = 0.2f, .decay = 6});
        t += gap;
    }
}

std::vector<int16_t> SoundBG() {
    // An 8-second loop: C, Am, F, G; a soft pad and a music-box arpeggio.
    Synth s(8.0f, true, 100);
    // The root stands first in each row, because the bass below takes element 0. The four rows of
    // 2 seconds each fill the 8-second loop exactly.
    const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int c = 0; c < 4; ++c) {
        const float t0 = 2.0f * static_cast<float>(c);
        // Each pad note lasts 2.3 seconds in a 2-second slot, so chords crossfade for 0.3 seconds.
        // The last chord starts at 6.0 and ends at 8.3, and the looping buffer carries that tail
        // over to the first 0.3 seconds.
        for (float n : chords[c])
            s.Add(N{.start = t0, .length = 2.3f, .freq = M(n - 12), .amp = 0.10f, .attack = 0.4f, .release = 0.7f,
                    .wave = W::Triangle, .vibratoHz = 4.5f, .vibratoDepth = 0.03f, .harmonics = 0.6f});
        s.Add(N{.start = t0, .length = 2.2f, .freq = M(chords[c][0] - 24), .amp = 0.12f, .attack = 0.05f,
                .release = 0.6f, .decay = 0.6f});
        // Indexes into the three chord notes, so the values must stay between 0 and 2. Eight steps
        // of 0.25 seconds fill one chord's slot.
        const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int k = 0; k < 8; ++k) {
            const float octave = k >= 4 ? 12.0f : 0.0f;
            // The second half of the pattern plays an octave higher. For the C chord at k = 5,
            // order gives 2, so the note is 67 + 12 + 12 = 91.
            s.Bell(t0 + 0.25f * static_cast<float>(k), M(chords[c][order[k]] + 12 + octave), 0.09f, 3.5f, 0.9f);
        }
    }
    return s.Finish(0.55f);
}

std::vector<int16_t> SoundScore() {
    // Four ticks of 80 ms: the count-up plays it as a loop.
    Synth s(0.32f, true, 101);
    for (int k = 0; k < 4; ++k) {
        const float t = 0.08f * static_cast<float>(k);
        // Even ticks are the higher pitch and odd ticks the lower. An even number of ticks keeps
        // the alternation going across the seam; an odd number would put two equal pitches side by
        // side.
        s.Add(N{.start = t, .length = 0.05f, .freq = k % 2 ? 1760.0f : 1975.0f, .amp = 0.5f, .attack = 0.001f,
                .release = 0.02f, .decay = 70});
        s.Add(Z{.start = t, .length = 0.012f, .amp = 0.25f, .attack = 0.0008f, .release = 0.008f, .lowpass = 9000,
                .highpass = 2500});
    }
    return s.Finish(0.5f);
}

std::vector<int16_t> SoundClick() {
    Synth s(0.12f, false, 102);
    s.Add(N{.length = 0.1f, .freq = 1500, .freqEnd = 650, .amp = 0.7f, .attack = 0.001f, .release = 0.04f, .decay = 45});
    Strike(s, 0, 0.45f, 3000, 0.012f);
    return s.Finish(0.6f);
}

std::vector<int16_t> SoundLose() {
    // A sad descending "wah wah wah waaah".
    Synth s(1.9f, false, 103);
    const float notes[4] = {67, 66, 65, 64};
    // Three short notes, each sagging by 0.6 semitones and overlapping the next by 0.02 seconds.
    // The long fourth note is written out below because it slides further and wobbles; its start,
    // 0.96, is 3 x 0.32 and must follow any change of the spacing.
    for (int k = 0; k < 3; ++k)
        s.Add(N{.start = 0.32f * static_cast<float>(k), .length = 0.34f, .freq = M(notes[k]), .freqEnd = M(notes[k] - 0.6f),
                .amp = 0.5f, .attack = 0.02f, .release = 0.08f, .wave = W::Square, .harmonics = 0.55f});
    s.Add(N{.start = 0.96f, .length = 0.9f, .freq = M(64), .freqEnd = M(58), .amp = 0.5f, .attack = 0.02f,
            .release = 0.35f, .wave = W::Square, .vibratoHz = 5.5f, .vibratoDepth = 0.25f, .harmonics = 0.55f});
    // An octave below the long note and gliding by the same six semitones over the same time, so
    // the two slide down together.
    s.Add(N{.start = 0.96f, .length = 0.9f, .freq = M(52), .freqEnd = M(46), .amp = 0.25f, .attack = 0.02f,
            .release = 0.35f, .wave = W::Triangle});
    return s.Finish(0.42f);
}

std::vector<int16_t> SoundStop() {
    // A piece set down with nothing cleared: a crisp tap on a wooden tile.
    // The snap of the hit, the knock of the tile (its two lowest modes) and a
    // little weight under it; almost all of it above 300 Hz, where small
    // speakers play.
    Synth s(0.16f, false, 104);
    Strike(s, 0, 0.85f, 2200, 0.009f);
    // From here the voices run with faster decay for higher pitch: 90 for this one, 55 at 1240 Hz,
    // 36 at 760 Hz and 32 at 330 Hz. The brightness goes first and the lower tones linger.
    s.Add(N{.length = 0.045f, .freq = 2600, .freqEnd = 1700, .amp = 0.28f, .attack = 0.0005f, .release = 0.02f, .decay = 90});
    s.Add(N{.length = 0.13f, .freq = 760, .freqEnd = 560, .amp = 0.62f, .attack = 0.0008f, .release = 0.05f, .decay = 36,
            .wave = W::Triangle, .harmonics = 0.5f});
    s.Add(N{.length = 0.09f, .freq = 1240, .freqEnd = 1020, .amp = 0.26f, .attack = 0.0008f, .release = 0.04f, .decay = 55});
    s.Add(N{.length = 0.1f, .freq = 330, .freqEnd = 210, .amp = 0.22f, .attack = 0.002f, .release = 0.05f, .decay = 32});
    return s.Finish(0.7f);
}

std::vector<int16_t> SoundCollect() {
    Synth s(0.45f, false, 105);
    s.Add(N{.length = 0.07f, .freq = M(83), .amp = 0.4f, .attack = 0.002f, .release = 0.02f, .wave = W::Square, .harmonics = 0.5f});
    // Starts exactly when the first note ends and lies five semitones above it. Only this note
    // decays; the first is held at full level until its release.
    s.Add(N{.start = 0.07f, .length = 0.36f, .freq = M(88), .amp = 0.4f, .attack = 0.002f, .release = 0.15f, .decay = 6,
            .wave = W::Square, .harmonics = 0.5f});
    return s.Finish(0.4f);
}

std::vector<int16_t> SoundPutFall() {
    // A swoosh back to the tray.
    Synth s(0.38f, false, 106);
    // The slow attack and the closing lowpass make the swoosh: the noise swells for 0.08 seconds,
    // then dulls as it fades.
    s.Add(Z{.length = 0.36f, .amp = 0.6f, .attack = 0.08f, .release = 0.22f, .lowpass = 3500, .lowpassEnd = 500, .highpass = 200});
    s.Add(N{.length = 0.3f, .freq = 820, .freqEnd = 330, .amp = 0.22f, .attack = 0.02f, .release = 0.15f, .decay = 6});
    return s.Finish(0.55f);
}

std::vector<int16_t> SoundBoom() {
    Synth s(1.1f, false, 107);
    s.Add(Z{.length = 1.05f, .amp = 0.9f, .attack = 0.003f, .release = 0.4f, .decay = 4, .lowpass = 1400, .lowpassEnd = 150});
    s.Add(N{.length = 0.8f, .freq = 90, .freqEnd = 38, .amp = 0.8f, .attack = 0.003f, .release = 0.3f, .decay = 5});
    return s.Finish(0.8f);
}

std::vector<int16_t> SoundBop() {
    Synth s(0.18f, false, 108);
    s.Add(N{.length = 0.16f, .freq = 320, .freqEnd = 640, .amp = 0.6f, .attack = 0.002f, .release = 0.06f, .decay = 18});
    // An octave above the main tone at both ends of the glide, but shorter, so it climbs faster
    // and is gone first.
    s.Add(N{.length = 0.12f, .freq = 640, .freqEnd = 1280, .amp = 0.15f, .attack = 0.002f, .release = 0.05f, .decay = 25});
    return s.Finish(0.6f);
}

std::vector<int16_t> SoundPopup() {
    Synth s(0.32f, false, 109);
    // A single voice, so its amplitude does not affect the result: Finish scales it to the peak
    // anyway. The vibrato makes about eight wobbles in 0.3 seconds.
    s.Add(N{.length = 0.3f, .freq = 380, .freqEnd = 1250, .amp = 0.55f, .attack = 0.005f, .release = 0.12f, .decay = 6,
            .vibratoHz = 28, .vibratoDepth = 0.6f});
    return s.Finish(0.45f);
}

std::vector<int16_t> SoundFinishVideo() {
    Synth s(1.4f, false, 110);
    const float up[4] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) s.Bell(0.08f * static_cast<float>(k), M(up[k]), 0.35f, 3.5f, 1.2f);
    // Falls on the next 0.08-second step after the four rising bells, an octave above the last of
    // them, together with the low note that supports it.
    s.Bell(0.32f, M(96), 0.15f, 3, 1.0f);
    s.Add(N{.start = 0.32f, .length = 1.0f, .freq = M(60), .amp = 0.2f, .attack = 0.01f, .release = 0.5f, .decay = 2,
            .wave = W::Triangle});
    return s.Finish(0.75f);
}

// Shared by the clear sounds that differ only in notes, seed and gap. The brief noise at time 0
// adds to the strike of the first note only.
std::vector<int16_t> Collect(std::initializer_list<float> notes, uint32_t seed, float gap) {
    Synth s(1.2f, false, seed);
    Chime(s, notes, gap, 0.4f, 4.5f);
    s.Add(Z{.length = 0.03f, .amp = 0.08f, .attack = 0.001f, .release = 0.02f, .lowpass = 12000, .highpass = 5000});
    return s.Finish(0.75f);
}

std::vector<int16_t> SounCollect2() {
    // The special clear: a rich major chord rolled upwards over a warm pad,
    // with a shimmer on top.
    Synth s(1.9f, false, 112);
    const float roll[6] = {60, 64, 67, 72, 76, 79};
    Strike(s, 0, 0.5f, 3500, 0.014f);
    // The table is written an octave below what sounds: 60 to 79 is played as 72 to 91, clear of
    // the pad, whose notes are 48 to 64.
    for (int k = 0; k < 6; ++k) s.Bell(0.045f * static_cast<float>(k), M(roll[k] + 12), 0.28f, 2.6f, 1.7f);
    for (float n : {48.0f, 55.0f, 60.0f, 64.0f})
        s.Add(N{.length = 1.8f, .freq = M(n), .amp = 0.12f, .attack = 0.02f, .release = 0.8f, .decay = 1.4f,
                .wave = W::Saw, .harmonics = 0.45f});
    s.Add(Z{.start = 0.05f, .length = 1.2f, .amp = 0.12f, .attack = 0.1f, .release = 0.6f, .decay = 2.5f, .lowpass = 14000,
            .highpass = 6000});
    return s.Finish(0.85f);
}

std::vector<int16_t> SounReady() {
    Synth s(1.0f, false, 114);
    // A riser: volume and brightness grow together until the release begins at 0.33. The first
    // bell enters at 0.42, before the noise ends at 0.45, so there is no gap between them.
    s.Add(Z{.length = 0.45f, .amp = 0.35f, .attack = 0.3f, .release = 0.12f, .lowpass = 300, .lowpassEnd = 6000, .highpass = 150});
    s.Bell(0.42f, M(79), 0.4f, 4, 0.55f);
    // Shorter than the first bell so that it ends with the buffer: 0.56 + 0.44 = 1.0.
    s.Bell(0.56f, M(86), 0.4f, 4, 0.44f);
    return s.Finish(0.7f);
}

std::vector<int16_t> SoundOverBest() {
    // A short brass fanfare with a sparkle: the new best score.
    Synth s(1.8f, false, 117);
    // A bright cymbal tap under the first note gives the fanfare its attack.
    s.Add(Z{.length = 0.35f, .amp = 0.45f, .attack = 0.0005f, .release = 0.2f, .decay = 9, .lowpass = 15000, .highpass = 5000});
    s.Add(N{.length = 0.12f, .freq = M(55), .freqEnd = M(50), .amp = 0.35f, .attack = 0.001f, .release = 0.05f, .decay = 25});
    const float lead[4] = {67, 72, 76, 79};
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        const float t = 0.13f * static_cast<float>(k);
        // The first three notes are short, steady and overlap by 0.01 seconds; the last is held,
        // with its own decay and vibrato.
        s.Add(N{.start = t, .length = last ? 1.1f : 0.14f, .freq = M(lead[k]), .amp = 0.4f, .attack = 0.015f,
                .release = last ? 0.5f : 0.04f, .decay = last ? 1.2f : 0, .wave = W::Saw,
                .vibratoHz = last ? 5.5f : 0, .vibratoDepth = last ? 0.12f : 0, .harmonics = 0.62f});
    }
    // The chord enters with the held lead note at 3 x 0.13 = 0.39. Both the start and the length
    // must follow that note if the timing changes.
    for (float n : {60.0f, 64.0f, 55.0f})
        s.Add(N{.start = 0.39f, .length = 1.1f, .freq = M(n), .amp = 0.18f, .attack = 0.02f, .release = 0.5f,
                .decay = 1.2f, .wave = W::Saw, .harmonics = 0.5f});
    // The remainder cycles the pitches through 91, 93, 95, 91, 93.
    for (int k = 0; k < 5; ++k) s.Bell(0.45f + 0.07f * static_cast<float>(k), M(91 + 2.0f * static_cast<float>(k % 3)), 0.08f, 5, 0.6f);
    return s.Finish(0.85f);
}

std::vector<int16_t> Praise(std::initializer_list<float> notes, uint32_t seed, bool shimmer) {
    Synth s(1.2f, false, seed);
    float t = 0;
    for (float n : notes) {
        s.Bell(t, M(n), 0.35f, 3.8f, 1.0f);
        Strike(s, t, 0.5f, 4500, 0.008f);
        s.Add(N{.start = t, .length = 0.5f, .freq = M(n - 12), .amp = 0.18f, .attack = 0.003f, .release = 0.2f,
                .decay = 4, .wave = W::Triangle});
        t += 0.09f;
    }
    // After the loop `t` is one step past the last note, so the shimmer follows the run: four
    // notes put it at 0.36.
    if (shimmer)
        s.Add(Z{.start = t, .length = 0.8f, .amp = 0.1f, .attack = 0.05f, .release = 0.4f, .decay = 3, .lowpass = 15000,
                .highpass = 7000});
    return s.Finish(0.8f);
}

std::vector<int16_t> SoundFireWorkLeaf() {
    Synth s(1.8f, false, 121);
    s.Add(N{.length = 0.6f, .freq = 700, .freqEnd = 2600, .amp = 0.18f, .attack = 0.05f, .release = 0.05f,
            .vibratoHz = 14, .vibratoDepth = 0.15f});
    s.Add(Z{.start = 0.6f, .length = 0.7f, .amp = 0.7f, .attack = 0.002f, .release = 0.3f, .decay = 6, .lowpass = 2500,
            .lowpassEnd = 300});
    // Crackles: tiny bursts at fixed, irregular times.
    uint32_t r = 12345;
    for (int k = 0; k < 36; ++k) {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
        // platform.
        r = r * 1664525u + 1013904223u;
        // The top 24 bits give a fraction from 0 up to 1 that a float holds exactly, and they are
        // less regular than the low bits of such a generator. The fraction is spread over 0.95
        // seconds from 0.7. The first pass gives r = 87628868, a fraction of about 0.020 and t of
        // about 0.719.
        const float t = 0.7f + static_cast<float>(r >> 8) / 16777216.0f * 0.95f;
        // Later crackles are quieter: the amplitude falls linearly from 0.35 at 0.7 seconds to
        // nothing at 1.65, and is about 0.343 for the first one.
        s.Add(Z{.start = t, .length = 0.018f, .amp = 0.35f * (1.65f - t) / 0.95f, .attack = 0.001f, .release = 0.012f,
                .lowpass = 9000, .highpass = 1800});
    }
    return s.Finish(0.75f);
}

std::vector<int16_t> SoundSelect() {
    // Picking a piece up: a light upward blip.
    Synth s(0.14f, false, 122);
    Strike(s, 0, 0.6f, 3500, 0.008f);
    s.Add(N{.length = 0.12f, .freq = 620, .freqEnd = 1150, .amp = 0.55f, .attack = 0.001f, .release = 0.05f, .decay = 16});
    s.Add(N{.length = 0.08f, .freq = 1240, .freqEnd = 2300, .amp = 0.12f, .attack = 0.002f, .release = 0.04f, .decay = 25});
    return s.Finish(0.55f);
}
}  // namespace

namespace {
struct Recipe {
    const char* name;
    // Only labels the clip. The wrapping itself comes from the flag the render function gives its
    // Synth, so the two must be changed together.
    bool loop;
    // Copied to the clip without touching the samples, so it comes on top of the peak chosen in
    // Finish.
    float volume;
    // A plain function pointer, so the lambdas in the table cannot capture; arguments for Collect
    // and Praise are written inside them.
    std::vector<int16_t> (*render)();
};

// One row per clip, in the order of the sound types' numeric values.
const std::vector<Recipe>& Recipes() {
    // Built once, on first use, and unchanged afterwards, so references to rows stay valid. The
    // seeds run with the rows, from 100 for row 0 to 122 for row 22, which gives every clip its
    // own; a new row should continue that.
    static const std::vector<Recipe> recipes = {
        {"SoundBG", true, 0.5f, [] { return SoundBG(); }},
        {"SoundScore", true, 0.6f, [] { return SoundScore(); }},
        {"SoundClick", false, 0.8f, [] { return SoundClick(); }},
        {"SoundLose", false, 0.9f, [] { return SoundLose(); }},
        {"SoundStop", false, 0.8f, [] { return SoundStop(); }},
        {"SoundCollect", false, 0.8f, [] { return SoundCollect(); }},
        {"SoundPutFall", false, 0.8f, [] { return SoundPutFall(); }},
        {"SoundBoom", false, 0.8f, [] { return SoundBoom(); }},
        {"SoundBop", false, 0.8f, [] { return SoundBop(); }},
        {"SoundPopup", false, 0.8f, [] { return SoundPopup(); }},
        {"SoundFinishVideo", false, 0.9f, [] { return SoundFinishVideo(); }},
        {"SounCollect1", false, 0.9f, [] { return Collect({88, 95}, 111, 0.06f); }},
        {"SounCollect2", false, 1.0f, [] { return SounCollect2(); }},
        {"SounCollect3", false, 0.9f, [] { return Collect({90, 97}, 113, 0.06f); }},
        {"SounReady", false, 0.8f, [] { return SounReady(); }},
        {"SounCollect4", false, 0.9f, [] { return Collect({91, 95, 98}, 115, 0.05f); }},
        {"SounCollect5", false, 0.9f, [] { return Collect({93, 100, 105}, 116, 0.05f); }},
        {"SoundOverBest", false, 1.0f, [] { return SoundOverBest(); }},
        {"SoundGood", false, 0.9f, [] { return Praise({84, 91}, 118, false); }},
        {"SoundExelent", false, 0.9f, [] { return Praise({84, 88, 91}, 119, false); }},
        {"SoundPerfect", false, 0.9f, [] { return Praise({84, 88, 91, 96}, 120, true); }},
        {"SoundFireWorkLeaf", false, 0.8f, [] { return SoundFireWorkLeaf(); }},
        {"SoundSelect", false, 0.8f, [] { return SoundSelect(); }},
    };
    return recipes;
}
}  // namespace

const std::vector<std::string>& SoundBank::Names() {
    // The lambda is called on the spot, so the list is filled once, in table order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : Recipes()) out.emplace_back(r.name);
        return out;
    }();
    return names;
}

std::size_t SoundBank::Count() { return Recipes().size(); }

SoundBank::Clip SoundBank::Render(std::size_t index) {
    // The empty clip has no name or samples, does not loop and keeps the default volume of 1. The
    // index is unsigned, so a negative value converted to it is also caught here.
    if (index >= Recipes().size()) return {};
    const Recipe& r = Recipes()[index];
    // The values follow the order of Clip's fields. The sound is synthesised anew on each call;
    // nothing is cached.
    return {r.name, r.loop, r.volume, r.render()};
}

std::vector<SoundBank::Clip> SoundBank::RenderAll() {
    std::vector<Clip> clips;
    // Keeps the samples of all clips in memory at once; calling Render one index at a time avoids
    // that.
    for (std::size_t i = 0; i < Count(); ++i) clips.push_back(Render(i));
    return clips;
}

}  // namespace artgen
