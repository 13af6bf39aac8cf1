/*
 * Declares a stateless set of tweens and their instant counterparts. Each running tween keeps its
 * progress in its own coroutine frame, so many can run at once, but two that write the same
 * property of one object overwrite each other. Callbacks are taken by value because they are
 * called frames later.
 */
#pragma once
#include <functional>

#include "platform/engine/game_object.h"
#include "platform/engine/math_types.h"
#include "platform/engine/routine.h"

namespace engine {
class RectTransform;
}

namespace effects {

// Small timed animations of one object, stepped once a frame. A caller runs
// them on any component (`StartRoutine`) or awaits them from its own routine.
// Objects are passed by pointer: a routine outlives the caller's frame.
class Brava_EffectController {
public:
    using CallbackFnc = std::function<void()>;

    // Local position; an inactive object jumps to the target.
    static engine::Routine MoveLocalObj(engine::GameObject* obj, engine::Vec3 target, float duration,
                                        CallbackFnc callback = nullptr);
    // Leaves y free for another routine to drive.
    static engine::Routine MoveLocalDelayed(engine::GameObject* obj, engine::Vec3 target, float duration, float delay);
    static engine::Routine MoveObj(engine::GameObject* obj, engine::Vec3 target, float duration,
                                   CallbackFnc callback = nullptr);
    static engine::Routine MoveAnchorObj(engine::RectTransform* rect, engine::Vec2 target, float duration,
                                         CallbackFnc callback = nullptr);
    static engine::Routine ScaleObj(engine::Transform* trs, engine::Vec3 target, float duration,
                                    CallbackFnc callback = nullptr);
    // Passes through outScale at half time and ends at target.
    static engine::Routine ScaleInOutTrs(engine::Transform* trs, engine::Vec3 target, engine::Vec3 outScale,
                                         float duration);
    static engine::Routine FadeInObj(engine::Transform* trs, float duration);
    static engine::Routine FadeOutObj(engine::Transform* trs, float duration);
    // Deactivates the object at the end, leaving its alpha at 0.
    static engine::Routine FadeOutSpriteObj(engine::GameObject* obj, float duration);
    static engine::Routine FadeInCanvas(engine::GameObject* obj, float duration);
    // The canvas fades run on unscaled time and start from a fixed alpha, not the current one.
    static engine::Routine FadeInCanvasTo(engine::GameObject* obj, float duration, float alpha);
    static engine::Routine FadeOutCanvas(engine::GameObject* obj, float duration);
    // Moves only local y, the axis that MoveLocalDelayed leaves alone.
    static engine::Routine MoveLocalSpecialObj(engine::GameObject* obj, float targetY, float duration);
    // Takes all three angles, not z alone.
    static engine::Routine RotateLocalZTrs(engine::GameObject* obj, engine::Vec3 target, float duration);
    // Puts the object back at its starting world position when the time is up.
    static engine::Routine StartShakeGO(engine::GameObject* obj, float shakeRange, float duration);
    static engine::Routine DeActive(engine::GameObject* obj, float delay, CallbackFnc callback = nullptr);
    static engine::Routine WaitForRealSeconds(float time);

    // The instant setters do nothing when the object or the component they need is missing.
    static void MoveAnchorObjNow(engine::GameObject* obj, engine::Vec2 target);
    static void FadeInSpriteObjNow(engine::GameObject* obj);
    static void FadeInNow(engine::Transform* trs);
    static void FadeOutNow(engine::Transform* trs);
    static void FadeInCanvasNow(engine::GameObject* obj);
    static void FadeOutCanvasNow(engine::GameObject* obj);
    static float RandomShakeRange(float range);
    // Expects x from 0 to 1.
    static float quartEaseInOut(float x);

    // elapsed / duration, with a zero duration counting as finished.
    static float Progress(float elapsed, float duration);
};

}  // namespace effects
