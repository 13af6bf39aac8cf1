#pragma once
#include <cstdint>
#include <functional>

#include "platform/engine/math_types.h"

namespace engine {

class GameObject;
class Transform;
class SpriteRenderer;
class PanelGroup;
class UIGraphic;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, InOutSine, OutElastic };
enum class LoopType { Restart, Yoyo };

float Evaluate(Ease ease, float t);

// A handle to one tween; calls on a finished or killed tween do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    TweenHandle& SetEase(Ease ease);
    // loops < 0: forever. A Yoyo loop plays forward, then back, then forward...
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    // true: runs on unscaled time (keeps going at time scale 0).
    TweenHandle& SetUpdate(bool independentUpdate);
    // Called once after the last loop (never for endless loops).
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& OnStepComplete(std::function<void()> fn);
    void Kill(bool complete = false);
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// The tween library: value animations updated once a frame after the routines.
// Like the published library it is modelled on, tweens run on scaled time
// unless told otherwise, and delayed calls ignore the time scale by default.
class Tweens {
public:
    static TweenHandle Scale(Transform& t, Vec3 to, float duration);
    static TweenHandle Move(Transform& t, Vec3 to, float duration);          // world position
    static TweenHandle MoveLocal(Transform& t, Vec3 to, float duration);
    static TweenHandle Rotate(Transform& t, Vec3 toEuler, float duration);   // local Euler
    static TweenHandle Fade(SpriteRenderer& r, float toAlpha, float duration);
    static TweenHandle Fade(PanelGroup& g, float toAlpha, float duration);
    static TweenHandle Fade(UIGraphic& g, float toAlpha, float duration);
    static TweenHandle Color(SpriteRenderer& r, engine::Color to, float duration);
    // Generic: drives setter from `from` to `to`; `owner` ties it to an object's life.
    static TweenHandle To(GameObject* owner, float from, float to, float duration, std::function<void(float)> setter);
    static TweenHandle DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

    // Kills every tween tied to this object (its transform or components).
    static int Kill(GameObject* owner, bool complete = false);
    static void Update();
    static size_t ActiveCount();
    static void Clear();
};

}  // namespace engine
