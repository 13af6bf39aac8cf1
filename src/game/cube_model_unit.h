#pragma once
#include <functional>

#include "game/rules/types.h"
#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/routine.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Brava_PatternFactory;

// One block, on the board or in a piece. The picture lives on the inner
// `block` child so the strong clear effect can shrink it inside its frame.
class Brava_CubeModelUnit : public engine::Component {
public:
    static constexpr int kEffectLayer = 3;

    Types thisType = Types::O0;
    int ID = 1;  // 1 normal, 0 preview highlight, 10 grey
    int row = 0, col = 0;
    int indexRow = 0, indexCol = 0;
    float scale = 1;
    float targetGray = 0;
    // The grey level the picture now shows (0 when not grey).
    float shownGray = 0;
    engine::SpriteRenderer* render = nullptr;
    engine::GameObject* shadow = nullptr;
    engine::GameObject* block = nullptr;
    std::function<float(float)> acScale = [](float t) { return t; };  // 0 full size .. 1 vanished
    float speedRotate = 360;
    float durationScaleEffect = 0.1f;
    float durationDrop = 0.08f;
    // The pool the block goes back to after its clear effect.
    Brava_PatternFactory* pattemCreater = nullptr;

    // Palette picture of `index` (0 highlight, 1 normal); sets ID.
    void SetSprite(int index);
    // Grey picture of a level in 0..1; sets ID to 10.
    void SetGray(float level);
    void SetLayer(int order);
    void SetAlpha(float alpha);
    float Alpha() const;
    void SetShadow(bool on);
    // One clockwise quarter turn about the piece's pattern origin.
    void RotateUnit();
    // Back to a clean look: no turn, inner picture full size, layer 0, no
    // shadow, running animations stopped.
    void CleanUp();

    // Clear effect, then back to the pool.
    void Effect(bool special);
    // Landing of a dropped block on its cell (row, col) over `T` seconds.
    void StartDrop(float T);
    // Grey fade at game over (towards targetGray) or back (from it).
    void GrayBlock(bool isGrayIn, float durationGray);
    bool IsAnimating() const;
    // The landing of StartDrop is still running.
    bool Landing() const { return landing_ && anim_.IsRunning(); }

private:
    engine::Routine EffectRoutine(bool special);
    engine::Routine DropRoutine(float T);
    engine::Routine GrayRoutine(bool isGrayIn, float durationGray);
    void StopAnim();

    engine::RoutineHandle anim_;
    engine::RoutineHandle gray_;
    bool landing_ = false;
};

}  // namespace game
