#pragma once
#include "platform/engine/random.h"

namespace game {

// The random draws the rules make, so tests and the simulator can hand in
// their own generator while the game passes the engine's global source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // [0, 1]
    virtual float Value() = 0;
};

// The engine's one seeded global source (the game).
class GlobalRandomSource final : public RandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override {
        return engine::Random::Range(minInclusive, maxExclusive);
    }
    float Value() override { return engine::Random::Value(); }
};

// An independent generator (simulator threads, tests).
class RngRandomSource final : public RandomSource {
public:
    explicit RngRandomSource(engine::Rng& rng) : rng_(rng) {}
    int Range(int minInclusive, int maxExclusive) override { return rng_.Range(minInclusive, maxExclusive); }
    float Value() override { return rng_.Range(0.0f, 1.0f); }

private:
    engine::Rng& rng_;
};

}  // namespace game
