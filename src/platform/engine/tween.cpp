/*
 * Animates values over time from a pool of reusable slots. Each factory hands Make a callback that
 * writes the blended value and, where the start must be read from the target, one that captures
 * it. A handle holds a slot index and a generation, and releasing a slot raises the generation, so
 * old handles stop matching. Update moves each live tween through delay, start, loops and
 * completion, and looks the slot up again after callbacks that may have killed it or moved the
 * pool.
 */
#include "platform/engine/tween.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The two halves meet at 0.5: an input of 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
        case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
        case Ease::OutElastic: {
            // The formula alone would end at 1 + 0.5 / 1024, about 1.0005, so the ends are
            // returned exactly.
            if (t == 0 || t == 1) return t;
            const float c4 = (2 * std::numbers::pi_v<float>) / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
    }
    return t;
}

namespace {
struct TweenData {
    // Must equal the handle's number for the handle to reach this tween.
    uint32_t generation = 1;
    bool alive = false;
    GameObject* owner = nullptr;
    float duration = 0, elapsed = 0, delay = 0;
    // A negative loop count repeats without end.
    int loops = 1, loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;  // the library's default ease
    bool unscaled = false;
    bool started = false;
    // Marks a delayed call, which has no value to apply.
    bool isCall = false;
    std::function<void()> begin;  // reads start values once the delay is over
    std::function<void(float)> apply;
    std::function<void()> onComplete, onStep;
};

struct TweenState {
    std::vector<TweenData> tweens;
    // Indices of released slots; the latest one is reused first.
    std::vector<uint32_t> freeList;
    bool updating = false;
};
TweenState& S() {
    static TweenState s;
    return s;
}

// The gate for handle access: null for a released or reused slot. The pointer does not survive
// growth of the pool, so it must not be kept across callbacks.
TweenData* Get(uint32_t index, uint32_t gen) {
    auto& v = S().tweens;
    if (index >= v.size()) return nullptr;
    TweenData& t = v[index];
    return (t.alive && t.generation == gen) ? &t : nullptr;
}

void Release(uint32_t index) {
    TweenData& t = S().tweens[index];
    t.alive = false;
    // Invalidates the handles given out for this tween. The slot itself stays in the vector, so
    // the other indices remain valid.
    ++t.generation;
    t.begin = nullptr;
    t.apply = nullptr;
    t.onComplete = nullptr;
    t.onStep = nullptr;
    t.owner = nullptr;
    S().freeList.push_back(index);
}

TweenHandle Make(GameObject* owner, float duration, std::function<void()> begin, std::function<void(float)> apply,
                 bool isCall = false) {
    auto& s = S();
    uint32_t index;
    if (!s.freeList.empty()) {
        index = s.freeList.back();
        s.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(s.tweens.size());
        s.tweens.emplace_back();
    }
    TweenData& t = s.tweens[index];
    const uint32_t gen = t.generation;
    t = TweenData{};
    // The reset above wipes the generation; putting it back keeps handles from earlier uses of the
    // slot from matching.
    t.generation = gen;
    t.alive = true;
    t.owner = owner;
    t.duration = duration < 0 ? 0 : duration;
    t.begin = std::move(begin);
    t.apply = std::move(apply);
    t.isCall = isCall;
    return TweenHandle(index, gen);
}

// Applies the eased value for one loop position.
void ApplyAt(TweenData& t, float loopTime) {
    // A zero duration counts as finished, which avoids dividing by zero.
    float k = t.duration <= 0 ? 1.0f : loopTime / t.duration;
    bool backwards = t.loopType == LoopType::Yoyo && (t.loopsDone % 2 == 1);
    float e = Evaluate(t.ease, k);
    // A backward loop mirrors the eased value instead of replaying the curve in reverse: OutQuad
    // at a quarter gives 0.4375, so the way back shows 0.5625 and also starts fast.
    if (t.apply) t.apply(backwards ? 1 - e : e);
}
}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // Like the other setters, does nothing once the tween is gone, so chained calls remain valid.
    if (auto* t = Get(index_, generation_)) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* t = Get(index_, generation_)) {
        t->loops = loops == 0 ? 1 : loops;
        t->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* t = Get(index_, generation_)) t->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool independentUpdate) {
    if (auto* t = Get(index_, generation_)) t->unscaled = independentUpdate;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto* t = Get(index_, generation_)) t->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
    if (auto* t = Get(index_, generation_)) t->onStep = std::move(fn);
    return *this;
}
void TweenHandle::Kill(bool complete) {
    TweenData* t = Get(index_, generation_);
    if (!t) return;
    if (complete) {
        // A tween killed during its delay has not read its start value yet, and the final apply
        // may need it.
        if (!t->started && t->begin) t->begin();
        // Jumps to where the last loop would end: a Yoyo with two loops goes out and back, so it
        // finishes at the start value.
        if (t->apply && !t->isCall) t->apply(t->loopType == LoopType::Yoyo && t->loops > 0 && t->loops % 2 == 0 ? 0.0f : 1.0f);
        // Taken out before Release clears it and called afterwards, so the callback finds this
        // tween inactive and may start new ones. The step callback is not run.
        auto fn = std::move(t->onComplete);
        Release(index_);
        if (fn) fn();
        return;
    }
    Release(index_);
}
bool TweenHandle::IsActive() const { return Get(index_, generation_) != nullptr; }

TweenHandle Tweens::Scale(Transform& tr, Vec3 to, float duration) {
    // Both lambdas share this start value, filled when the delay is over. They keep a raw pointer
    // to the transform, so the tween must be killed before the transform is destroyed.
    auto from = std::make_shared<Vec3>();
    Transform* p = &tr;
    return Make(tr.gameObject(), duration, [p, from] { *from = p->localScale(); },
                [p, from, to](float k) { p->SetLocalScale(Vec3::Lerp(*from, to, k)); });
}
TweenHandle Tweens::Move(Transform& tr, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    Transform* p = &tr;
    return Make(tr.gameObject(), duration, [p, from] { *from = p->position(); },
                [p, from, to](float k) { p->SetPosition(Vec3::Lerp(*from, to, k)); });
}
TweenHandle Tweens::MoveLocal(Transform& tr, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    Transform* p = &tr;
    return Make(tr.gameObject(), duration, [p, from] { *from = p->localPosition(); },
                [p, from, to](float k) { p->SetLocalPosition(Vec3::Lerp(*from, to, k)); });
}
TweenHandle Tweens::Rotate(Transform& tr, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    Transform* p = &tr;
    // Angles are blended as plain numbers, not along the shortest turn: from 350 to 10 the halfway
    // point is 180.
    return Make(tr.gameObject(), duration, [p, from] { *from = p->localEulerAngles(); },
                [p, from, to](float k) { p->SetLocalEulerAngles(Vec3::Lerp(*from, to, k)); });
}
TweenHandle Tweens::Fade(SpriteRenderer& r, float toAlpha, float duration) {
    auto from = std::make_shared<float>();
    SpriteRenderer* p = &r;
    return Make(r.gameObject(), duration, [p, from] { *from = p->color.a; },
                [p, from, toAlpha](float k) { p->color.a = Lerp(*from, toAlpha, k); });
}
TweenHandle Tweens::Fade(PanelGroup& g, float toAlpha, float duration) {
    auto from = std::make_shared<float>();
    PanelGroup* p = &g;
    return Make(g.gameObject(), duration, [p, from] { *from = p->alpha; },
                [p, from, toAlpha](float k) { p->alpha = Lerp(*from, toAlpha, k); });
}
TweenHandle Tweens::Fade(UIGraphic& g, float toAlpha, float duration) {
    auto from = std::make_shared<float>();
    UIGraphic* p = &g;
    return Make(g.gameObject(), duration, [p, from] { *from = p->color.a; },
                [p, from, toAlpha](float k) { p->color.a = Lerp(*from, toAlpha, k); });
}
TweenHandle Tweens::Color(SpriteRenderer& r, engine::Color to, float duration) {
    auto from = std::make_shared<engine::Color>();
    SpriteRenderer* p = &r;
    return Make(r.gameObject(), duration, [p, from] { *from = p->color; },
                [p, from, to](float k) {
                    p->color = {Lerp(from->r, to.r, k), Lerp(from->g, to.g, k), Lerp(from->b, to.b, k), Lerp(from->a, to.a, k)};
                });
}
TweenHandle Tweens::To(GameObject* owner, float from, float to, float duration, std::function<void(float)> setter) {
    // The start value is given by the caller, so there is nothing to capture at the start.
    return Make(owner, duration, nullptr, [from, to, setter = std::move(setter)](float k) { setter(Lerp(from, to, k)); });
}
TweenHandle Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    // A zero-length tween that completes in the Update where its delay runs out. Without an owner
    // it can be cancelled through its handle, but not by Kill on an object.
    TweenHandle h = Make(nullptr, 0, nullptr, nullptr, true);
    h.SetDelay(delay).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
    return h;
}

int Tweens::Kill(GameObject* owner, bool complete) {
    // Ownerless tweens store null, so without this test a null argument would kill all of them.
    if (!owner) return 0;
    int n = 0;
    auto& v = S().tweens;
    // The size is read on each pass because completion callbacks may add tweens.
    for (uint32_t i = 0; i < v.size(); ++i) {
        if (v[i].alive && v[i].owner == owner) {
            TweenHandle(i, v[i].generation).Kill(complete);
            ++n;
        }
    }
    return n;
}

void Tweens::Update() {
    auto& s = S();
    // Slots appended by callbacks wait for the next Update, though a new tween that reuses a later
    // free slot still runs in this one.
    const size_t count = s.tweens.size();
    for (uint32_t i = 0; i < count && i < s.tweens.size(); ++i) {
        if (!s.tweens[i].alive) continue;
        const uint32_t gen = s.tweens[i].generation;
        TweenData* t = &s.tweens[i];
        float dt = t->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (t->delay > 0) {
            t->delay -= dt;
            if (t->delay > 0) continue;
            // Time beyond the delay goes to the animation: a 0.05 delay with 0.02 frames ends in
            // the third frame with 0.01 left over.
            dt = -t->delay;
            t->delay = 0;
        }
        if (!t->started) {
            t->started = true;
            if (t->begin) t->begin();
            t = Get(i, gen);
            if (!t) continue;
        }
        t->elapsed += dt;
        // Whole loops that ended this frame.
        while (t && t->elapsed >= t->duration) {
            // Each loop lands exactly on its end value. This precedes the loop count, which
            // decides the Yoyo direction.
            ApplyAt(*t, t->duration);
            t = Get(i, gen);
            if (!t) break;
            // The remainder carries over: with duration 0.5 and 1.2 elapsed, two loops end and 0.2
            // goes into the third.
            t->elapsed -= t->duration;
            ++t->loopsDone;
            if (t->onStep) {
                // Called through a copy, because killing the tween inside the callback clears the
                // stored function.
                auto step = t->onStep;
                step();
                t = Get(i, gen);
                if (!t) break;
            }
            if (t->loops >= 0 && t->loopsDone >= t->loops) {
                auto done = std::move(t->onComplete);
                // Released before the callback, so the callback sees the tween as ended and may
                // reuse its slot.
                Release(i);
                t = nullptr;
                if (done) done();
                break;
            }
            if (t->duration <= 0) break;  // endless zero-length loop: once a frame
        }
        if (t) ApplyAt(*t, t->elapsed);
    }
}

size_t Tweens::ActiveCount() {
    size_t n = 0;
    for (auto& t : S().tweens)
        if (t.alive) ++n;
    return n;
}

void Tweens::Clear() {
    auto& s = S();
    // Drops the tweens without running completion callbacks. The slots stay with raised
    // generations, so handles from before remain inactive.
    for (uint32_t i = 0; i < s.tweens.size(); ++i)
        if (s.tweens[i].alive) Release(i);
}

}  // namespace engine
