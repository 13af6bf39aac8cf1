#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace effects {

// Decoration on a cleared cell: a short flash and a few sparks flying off.
// It only draws; nothing of the game waits for it or reads it. Its sprites
// are made once and reused (the oldest first when all are busy), and its
// random directions come from its own generator, so the game's draw of
// pieces is never touched.
class ClearBurst : public engine::Component {
public:
    static inline ClearBurst* main = nullptr;
    static ClearBurst* Main() { return main; }

    std::string flashSprite = "glow";
    std::string sparkSprite = "sparkle";
    engine::Color flashColor{1, 0.97f, 0.85f, 1};
    engine::Color sparkColor{1, 0.86f, 0.45f, 1};
    int flashCount = 40;        // pool sizes
    int sparkCount = 160;
    int sparksPerCell = 4;
    float flashDuration = 0.26f;  // seconds of game time
    float sparkDuration = 0.5f;
    float flashSize = 2.2f;       // world units at its widest
    float sparkSize = 0.6f;
    float sparkSpeed = 4.5f;      // world units a second
    float gravity = 9;            // world units a second squared, downwards
    int sortingOrder = 40;        // above the blocks, below the floating score

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // A burst at the centre of a cleared cell; `special` (a big clear) is brighter.
    void Burst(engine::Vec3 cell, bool special);
    // Flashes and sparks on screen now.
    int active() const;

private:
    struct Particle {
        engine::GameObject* obj = nullptr;
        engine::SpriteRenderer* render = nullptr;
        engine::Vec2 velocity{};
        float age = 0, life = 0, size = 0, spin = 0;
        bool alive = false;
    };
    Particle& Take(std::vector<Particle>& pool, size_t& next);
    void Step(Particle& p, float dt, bool spark);
    float Unit();  // uniform in [0, 1)

    std::vector<Particle> flashes_, sparks_;
    size_t nextFlash_ = 0, nextSpark_ = 0;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace effects
