/*
 * Animates position, scale, rotation and alpha by blending from a start value to a target as frame
 * time adds up, with one awaited frame per step. Most routines read the start value when they
 * begin and write the exact end value after the loop, because the last step seldom falls right on
 * the duration. Moves, scales and material fades follow game time, while the canvas fades and the
 * shake use unscaled time. The instant setters share the alpha helpers with the fades.
 */
#include "effects/effect_controller.h"

#include <cmath>
#include <memory>

#include "platform/engine/random.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"

namespace effects {
namespace {
using engine::Time;
using engine::Vec2;
using engine::Vec3;

// Calling an empty std::function throws, and callbacks default to empty.
void Call(const Brava_EffectController::CallbackFnc& cb) {
    if (cb) cb();
}

// Does nothing without a transform, a mesh renderer or a material, so a fade on such an object
// just lets its time run out.
void SetMaterialAlpha(engine::Transform* trs, float a) {
    if (!trs) return;
    auto* mr = trs->gameObject()->GetComponent<engine::MeshRenderer>();
    if (!mr || !mr->material) return;
    // The object fades alone: a material it shares becomes its own copy.
    if (mr->material.use_count() > 1) mr->material = std::make_shared<engine::Material>(*mr->material);
    mr->material->SetFloat("_alpha", a);
}

// A missing object or graphic is skipped, which lets the canvas fades run without checks of their
// own.
void SetGraphicAlpha(engine::GameObject* obj, float a) {
    if (!obj) return;
    if (auto* g = obj->GetComponent<engine::UIGraphic>()) g->color.a = a;
}

Vec2 Lerp2(Vec2 a, Vec2 b, float t) { return {engine::Lerp(a.x, b.x, t), engine::Lerp(a.y, b.y, t)}; }
}  // namespace

// Not capped: an elapsed time of 0.6 over a duration of 0.5 gives 1.2, so a caller that adds time
// before using the result has to limit it.
float Brava_EffectController::Progress(float elapsed, float duration) {
    return duration > 0 ? elapsed / duration : 1.0f;
}

// Slow at both ends and fast in the middle: 0.25 gives 0.03125, 0.5 gives 0.5 and 0.75 gives
// 0.96875. It is meant for x from 0 to 1; beyond 1 the curve turns back down, and 1.25 gives
// 0.96875 again.
float Brava_EffectController::quartEaseInOut(float x) {
    const float u = 2 * x;
    if (u < 1) return 0.5f * u * u * u * u;
    const float v = u - 2;
    return -0.5f * (v * v * v * v - 2);
}

// The sign of range doesn't matter: -3 and 3 both draw between -3 and 3.
float Brava_EffectController::RandomShakeRange(float range) {
    const float r = std::fabs(range);
    return engine::Random::Range(-r, r);
}

// Breaking out for an inactive object still places it at the target and runs the callback, so a
// caller waiting on the callback isn't left hanging. The object must stay alive until the routine
// ends, since the pointer is used again after every frame.
engine::Routine Brava_EffectController::MoveLocalObj(engine::GameObject* obj, Vec3 target, float duration,
                                                     CallbackFnc callback) {
    const Vec3 start = obj->transform().localPosition();
    float elapsed = 0;
    while (elapsed <= duration) {
        // An object taken off the screen has nowhere to travel: finish now.
        if (!obj->activeInHierarchy()) break;
        // Written before time is added, so the first step shows the start position and the ratio
        // stays within 1. A zero duration writes the target at once and then waits one frame.
        obj->transform().SetLocalPosition(Vec3::Lerp(start, target, Progress(elapsed, duration)));
        elapsed += Time::deltaTime();
        co_await engine::NextFrame();
    }
    obj->transform().SetLocalPosition(target);
    Call(callback);
}

engine::Routine Brava_EffectController::MoveLocalDelayed(engine::GameObject* obj, Vec3 target, float duration,
                                                         float delay) {
    co_await engine::Wait(delay);
    // Read after the wait, so a move made during the delay is taken into account.
    const Vec3 start = obj->transform().localPosition();
    float elapsed = 0;
    while (elapsed < duration) {
        const float k = Progress(elapsed, duration);
        // Only x and z are driven. The current y is read again each frame and written back, so
        // another routine such as MoveLocalSpecialObj can move y at the same time.
        const Vec3 cur = obj->transform().localPosition();
        obj->transform().SetLocalPosition({engine::Lerp(start.x, target.x, k), cur.y, engine::Lerp(start.z, target.z, k)});
        elapsed += Time::deltaTime();
        co_await engine::NextFrame();
    }
    const Vec3 cur = obj->transform().localPosition();
    obj->transform().SetLocalPosition({target.x, cur.y, target.z});
}

// Works in world space and, unlike MoveLocalObj, keeps travelling while the object is inactive.
engine::Routine Brava_EffectController::MoveObj(engine::GameObject* obj, Vec3 target, float duration,
                                                CallbackFnc callback) {
    const Vec3 start = obj->transform().position();
    float elapsed = 0;
    while (elapsed <= duration) {
        obj->transform().SetPosition(Vec3::Lerp(start, target, Progress(elapsed, duration)));
        elapsed += Time::deltaTime();
        co_await engine::NextFrame();
    }
    obj->transform().SetPosition(target);
    Call(callback);
}

engine::Routine Brava_EffectController::MoveAnchorObj(engine::RectTransform* rect, Vec2 target, float duration,
                                                      CallbackFnc callback) {
    const Vec2 start = rect->anchoredPosition;
    float elapsed = 0;
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        // Time is added first, so the pass that ends the loop is already beyond the duration. The
        // cap at 1 makes that pass land on the target, which is why no write follows the loop.
        rect->anchoredPosition = Lerp2(start, target, std::fmin(1.0f, Progress(elapsed, duration)));
        co_await engine::NextFrame();
    }
    Call(callback);
}

engine::Routine Brava_EffectController::ScaleObj(engine::Transform* trs, Vec3 target, float duration,
                                                 CallbackFnc callback) {
    const Vec3 start = trs->localScale();
    float elapsed = 0;
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        // The easing shapes the ratio before the blend: halfway through the time the scale is
        // halfway too, but a quarter of the way in it has covered only about 3 percent.
        const float k = engine::Clamp01(quartEaseInOut(Progress(elapsed, duration)));
        trs->SetLocalScale(Vec3::Lerp(start, target, k));
        co_await engine::NextFrame();
    }
    trs->SetLocalScale(target);
    Call(callback);
}

// Goes to outScale in the first half of the duration and to target in the second, so outScale is
// the peak or dip in between.
engine::Routine Brava_EffectController::ScaleInOutTrs(engine::Transform* trs, Vec3 target, Vec3 outScale,
                                                      float duration) {
    const float half = duration / 2;
    float elapsed = 0;
    while (elapsed <= half) {
        elapsed += Time::deltaTime();
        // Each step blends from the current scale, so the ratios compound. With a half of 0.4 s,
        // steps at 0.1 and 0.2 s leave 0.75 and then 0.375 of the way, where a straight blend
        // would leave 0.5.
        const Vec3 cur = trs->localScale();
        trs->SetLocalScale(Vec3::Lerp(cur, outScale, engine::Clamp01(Progress(elapsed, half))));
        co_await engine::NextFrame();
    }
    elapsed = 0;
    while (elapsed <= half) {
        elapsed += Time::deltaTime();
        const Vec3 cur = trs->localScale();
        trs->SetLocalScale(Vec3::Lerp(cur, target, engine::Clamp01(Progress(elapsed, half))));
        co_await engine::NextFrame();
    }
    trs->SetLocalScale(target);
}

// Starts at alpha 0 whatever the material had before, so an object already visible blinks out
// first.
engine::Routine Brava_EffectController::FadeInObj(engine::Transform* trs, float duration) {
    float elapsed = 0;
    while (elapsed <= duration) {
        SetMaterialAlpha(trs, engine::Clamp01(Progress(elapsed, duration)));
        elapsed += Time::deltaTime();
        co_await engine::NextFrame();
    }
    SetMaterialAlpha(trs, 1);
}

engine::Routine Brava_EffectController::FadeOutObj(engine::Transform* trs, float duration) {
    float elapsed = 0;
    while (elapsed <= duration) {
        SetMaterialAlpha(trs, 1 - engine::Clamp01(Progress(elapsed, duration)));
        elapsed += Time::deltaTime();
        co_await engine::NextFrame();
    }
    SetMaterialAlpha(trs, 0);
}

// Ends with the object inactive and its sprite at alpha 0, so the alpha has to be raised again
// before the object is reused, for example with FadeInSpriteObjNow. Without a sprite renderer the
// object is still switched off after the same time.
engine::Routine Brava_EffectController::FadeOutSpriteObj(engine::GameObject* obj, float duration) {
    auto* sr = obj->GetComponent<engine::SpriteRenderer>();
    float elapsed = 0;
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        if (sr) sr->color.a = 1 - engine::Clamp01(Progress(elapsed, duration));
        co_await engine::NextFrame();
    }
    obj->SetActive(false);
}

engine::Routine Brava_EffectController::FadeInCanvas(engine::GameObject* obj, float duration) {
    co_await FadeInCanvasTo(obj, duration, 1);
}

// Unscaled time lets the fade go on when game time is slowed or stopped. The ratio is scaled by
// alpha: for a target of 0.5, half the duration gives 0.25.
engine::Routine Brava_EffectController::FadeInCanvasTo(engine::GameObject* obj, float duration, float alpha) {
    SetGraphicAlpha(obj, 0);
    float elapsed = 0;
    while (elapsed <= duration) {
        elapsed += Time::unscaledDeltaTime();
        SetGraphicAlpha(obj, engine::Lerp(0, alpha, engine::Clamp01(Progress(elapsed, duration))));
        co_await engine::NextFrame();
    }
    SetGraphicAlpha(obj, alpha);
}

engine::Routine Brava_EffectController::FadeOutCanvas(engine::GameObject* obj, float duration) {
    // Starts from full alpha even if the graphic was partly faded.
    SetGraphicAlpha(obj, 1);
    float elapsed = 0;
    while (elapsed <= duration) {
        elapsed += Time::unscaledDeltaTime();
        SetGraphicAlpha(obj, 1 - engine::Clamp01(Progress(elapsed, duration)));
        co_await engine::NextFrame();
    }
    SetGraphicAlpha(obj, 0);
}

engine::Routine Brava_EffectController::MoveLocalSpecialObj(engine::GameObject* obj, float targetY, float duration) {
    const float startY = obj->transform().localPosition().y;
    float elapsed = 0;
    while (elapsed <= duration) {
        // Reads the position afresh so that x and z keep what other routines wrote; only y is
        // driven here.
        Vec3 p = obj->transform().localPosition();
        p.y = engine::Lerp(startY, targetY, engine::Clamp01(Progress(elapsed, duration)));
        obj->transform().SetLocalPosition(p);
        elapsed += Time::deltaTime();
        co_await engine::NextFrame();
    }
    Vec3 p = obj->transform().localPosition();
    p.y = targetY;
    obj->transform().SetLocalPosition(p);
}

// Blends all three angles, so a caller that wants z alone passes the current x and y in target, as
// the cup shaker does. Angles are blended as plain numbers: from 350 to 10 it passes through 180
// instead of crossing 360.
engine::Routine Brava_EffectController::RotateLocalZTrs(engine::GameObject* obj, Vec3 target, float duration) {
    const Vec3 start = obj->transform().localEulerAngles();
    float elapsed = 0;
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        obj->transform().SetLocalEulerAngles(Vec3::Lerp(start, target, engine::Clamp01(Progress(elapsed, duration))));
        co_await engine::NextFrame();
    }
    obj->transform().SetLocalEulerAngles(target);
}

engine::Routine Brava_EffectController::StartShakeGO(engine::GameObject* obj, float shakeRange, float duration) {
    const Vec3 start = obj->transform().position();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::unscaledDeltaTime();
        const float rx = RandomShakeRange(shakeRange);
        const float ry = RandomShakeRange(shakeRange);
        const float rz = RandomShakeRange(shakeRange);
        // Offsets from the stored start, not from the last position, so the shake can't drift.
        // Anything else that moves the object meanwhile is overwritten, and the start position is
        // restored at the end.
        obj->transform().SetPosition(start + Vec3{rx, ry, rz});
        co_await engine::NextFrame();
    }
    obj->transform().SetPosition(start);
}

// The callback runs once the object is already inactive.
engine::Routine Brava_EffectController::DeActive(engine::GameObject* obj, float delay, CallbackFnc callback) {
    co_await engine::Wait(delay);
    obj->SetActive(false);
    Call(callback);
}

// Wraps the engine's real-time wait as a routine that can be started or awaited like the others.
engine::Routine Brava_EffectController::WaitForRealSeconds(float time) { co_await engine::WaitRealtime(time); }

void Brava_EffectController::MoveAnchorObjNow(engine::GameObject* obj, Vec2 target) {
    if (auto* rt = obj ? obj->GetComponent<engine::RectTransform>() : nullptr) rt->anchoredPosition = target;
}

void Brava_EffectController::FadeInSpriteObjNow(engine::GameObject* obj) {
    if (auto* sr = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr) sr->color.a = 1;
}

// These go through the same helper as the material fades, so a shared material is copied here too.
void Brava_EffectController::FadeInNow(engine::Transform* trs) { SetMaterialAlpha(trs, 1); }
void Brava_EffectController::FadeOutNow(engine::Transform* trs) { SetMaterialAlpha(trs, 0); }
void Brava_EffectController::FadeInCanvasNow(engine::GameObject* obj) { SetGraphicAlpha(obj, 1); }
void Brava_EffectController::FadeOutCanvasNow(engine::GameObject* obj) { SetGraphicAlpha(obj, 0); }

}  // namespace effects
