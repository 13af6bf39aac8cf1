/*
 * Shows a short burst of flashes and sparks at a cleared cell. Awake creates two fixed pools of
 * inactive sprites, Burst takes particles from them in turn, and Update ages the live ones through
 * Step, which hides each when its life ends. Nothing is created during play.
 */
#include "effects/clear_burst.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"

namespace effects {
namespace {
engine::GameObject* MakeSprite(engine::GameObject* parent, const std::string& sprite, engine::SpriteRenderer*& render,
                               int order) {
    engine::GameObject* o = engine::GameObject::Create("Particle", parent);
    render = o->AddComponent<engine::SpriteRenderer>();
    render->sprite = sprite;
    render->sortingOrder = order;
    o->SetActive(false);
    return o;
}
}  // namespace

void ClearBurst::Awake() {
    main = this;
    // A negative count becomes an empty pool, and Burst then skips that kind of particle.
    flashes_.resize(static_cast<size_t>(flashCount > 0 ? flashCount : 0));
    sparks_.resize(static_cast<size_t>(sparkCount > 0 ? sparkCount : 0));
    for (auto& p : flashes_) p.obj = MakeSprite(gameObject(), flashSprite, p.render, sortingOrder);
    for (auto& p : sparks_) p.obj = MakeSprite(gameObject(), sparkSprite, p.render, sortingOrder + 1);
}

void ClearBurst::OnDestroy() {
    // If another instance has since taken over `main`, its pointer is kept.
    if (main == this) main = nullptr;
}

float ClearBurst::Unit() {
    // xorshift32: cheap, and apart from the game's own random source.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result lies from 0 up
    // to but not including 1. The state must start non-zero, because xorshift never leaves zero.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

// Walks the pool as a ring, so a burst that needs more than are free reuses the oldest, even if
// still visible. The pool must not be empty, as its size is the divisor.
ClearBurst::Particle& ClearBurst::Take(std::vector<Particle>& pool, size_t& next) {
    Particle& p = pool[next];
    next = (next + 1) % pool.size();
    return p;
}

void ClearBurst::Burst(engine::Vec3 cell, bool special) {
    if (!flashes_.empty()) {
        Particle& f = Take(flashes_, nextFlash_);
        f.alive = true;
        f.age = 0;
        f.life = flashDuration * (special ? 1.3f : 1.0f);
        f.size = flashSize * (special ? 1.25f : 1.0f);
        f.velocity = {0, 0};
        f.spin = 0;
        f.render->color = flashColor;
        f.obj->transform().SetPosition({cell.x, cell.y, 0});
        f.obj->SetActive(true);
        // A step of zero time sets the starting size and alpha, so a reused sprite does not show
        // its previous ones.
        Step(f, 0, false);
    }
    if (sparks_.empty()) return;
    const int count = sparksPerCell + (special ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        Particle& s = Take(sparks_, nextSpark_);
        // Each spark gets a random angle within its own equal slice: with four sparks, i = 1 falls
        // between 90 and 180 degrees. A count of zero never reaches the division.
        const float angle = 6.2831853f * (static_cast<float>(i) + Unit()) / static_cast<float>(count);
        const float speed = sparkSpeed * (0.6f + 0.7f * Unit());
        s.alive = true;
        s.age = 0;
        s.life = sparkDuration * (0.7f + 0.5f * Unit());
        s.size = sparkSize * (0.7f + 0.6f * Unit());
        s.velocity = {std::cos(angle) * speed, std::sin(angle) * speed + 1.5f};
        s.spin = (Unit() - 0.5f) * 720;
        s.render->color = sparkColor;
        s.obj->transform().SetPosition({cell.x + (Unit() - 0.5f) * 0.5f, cell.y + (Unit() - 0.5f) * 0.5f, 0});
        s.obj->SetActive(true);
        Step(s, 0, true);
    }
}

void ClearBurst::Step(Particle& p, float dt, bool spark) {
    p.age += dt;
    if (p.age >= p.life) {
        p.alive = false;
        p.obj->SetActive(false);
        return;
    }
    // The share of life used up, from 0 towards 1. Halfway, a spark has half its size and 0.75 of
    // its alpha.
    const float k = p.life > 0 ? p.age / p.life : 1;
    if (spark) {
        p.velocity.y -= gravity * dt;
        const engine::Vec3 at = p.obj->transform().position();
        p.obj->transform().SetPosition({at.x + p.velocity.x * dt, at.y + p.velocity.y * dt, 0});
        p.obj->transform().SetLocalEulerAngles({0, 0, p.spin * p.age});
        const float s = p.size * (1 - k);
        p.render->size = {s, s};
        p.render->color.a = sparkColor.a * (1 - k * k);
    } else {
        // Swells fast, then fades while it grows a little more.
        const float s = p.size * (0.45f + 0.55f * std::sqrt(k));
        p.render->size = {s, s};
        p.render->color.a = flashColor.a * (1 - k) * (1 - k);
    }
}

void ClearBurst::Update() {
    const float dt = engine::Time::deltaTime();
    for (auto& p : flashes_)
        if (p.alive) Step(p, dt, false);
    for (auto& p : sparks_)
        if (p.alive) Step(p, dt, true);
}

int ClearBurst::active() const {
    int n = 0;
    for (const auto& p : flashes_) n += p.alive ? 1 : 0;
    for (const auto& p : sparks_) n += p.alive ? 1 : 0;
    return n;
}

}  // namespace effects
