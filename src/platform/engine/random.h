#pragma once
#include <array>
#include <cstdint>

namespace engine {

// The one seeded random source behind every draw of the game, so a seed
// replays a whole session. Integer ranges exclude the upper bound, float
// ranges include both ends.
class Random {
public:
    static void InitState(uint64_t seed);
    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive]
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1]
    static float Value();
    static uint64_t NextU64();
    // The generator's whole state, for state hashes; drawing nothing.
    static std::array<uint64_t, 4> State();
};

// A seed from the system's entropy source (the clock's ticks where it has
// none), for a launch that was not given one; below 2^53.
uint64_t EntropySeed();

// A small independent generator for code that must not disturb the global
// sequence (simulator threads, tests).
class Rng {
public:
    explicit Rng(uint64_t seed = 1);
    void Seed(uint64_t seed);
    uint64_t NextU64();
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    std::array<uint64_t, 4> State() const { return {s_[0], s_[1], s_[2], s_[3]}; }

private:
    uint64_t s_[4];
};

}  // namespace engine
