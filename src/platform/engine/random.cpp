#include "platform/engine/random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
// Writes one word of the state on its own. With AVX2 the compiler packs the
// four writes into one 32-byte store, which the next draw's 8-byte reads
// cannot take from the store buffer: each draw then waited for the store.
// The empty asm reads the word, so no later write joins this one.
void Put(uint64_t& word, uint64_t value) {
    word = value;
#if defined(__GNUC__)
    __asm__("" : : "m"(word));
#endif
}

Rng& Global() {
    // The seed is fixed, so a run that never calls InitState still draws a repeatable sequence.
    static Rng rng(0x5EED);
    return rng;
}
}  // namespace

Rng::Rng(uint64_t seed) { Seed(seed); }

void Rng::Seed(uint64_t seed) {
    uint64_t x = seed;
    // SplitMix advances x on each call, so the four words differ and can't all be zero, a state
    // xoshiro would never leave.
    for (auto& s : s_) s = SplitMix(x);
}

uint64_t Rng::NextU64() {  // xoshiro256**
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    const uint64_t s2 = s_[2] ^ s_[0];
    const uint64_t s3 = s_[3] ^ s_[1];
    Put(s_[1], s_[1] ^ s2);
    Put(s_[0], s_[0] ^ s3);
    Put(s_[2], s2 ^ t);
    Put(s_[3], Rotl(s3, 45));
    return result;
}

int Rng::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so it doesn't advance the sequence.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the full int range overflows an int. For Range(-2, 3) the span is
    // 5, and a draw of 12 gives -2 + 2 = 0.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextU64() % span));
}

float Rng::Range(float minInclusive, float maxInclusive) {
    // Keeps the top 53 bits, which a double holds exactly, and divides by the largest such value
    // so that unit can reach 1.
    const double unit = static_cast<double>(NextU64() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

void Random::InitState(uint64_t seed) { Global().Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }
float Random::Value() { return Global().Range(0.0f, 1.0f); }
uint64_t Random::NextU64() { return Global().NextU64(); }
std::array<uint64_t, 4> Random::State() { return Global().State(); }

uint64_t EntropySeed() {
    uint64_t seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
#if defined(__cpp_exceptions)
    try {
        std::random_device device;
        seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock's ticks stand in.
    }
#else
    // The browser build: the page's crypto.getRandomValues behind it.
    std::random_device device;
    seed = (static_cast<uint64_t>(device()) << 32) ^ device();
#endif
    // Kept to 53 bits, so a browser's number carries it exactly too.
    return seed & ((1ull << 53) - 1);
}

}  // namespace engine
