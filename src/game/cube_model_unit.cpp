/*
 * Draws one block and runs its timed looks as engine routines: landing, clearing and grey fades.
 * Landing and clearing share the handle anim_, so starting one stops the other, while a grey fade
 * has its own handle and can run beside them. Each routine clears its handle as it ends. Board
 * position is x = col and y = row, so both must be set before a landing or a clear starts.
 */
#include "game/cube_model_unit.h"

#include <algorithm>

#include "game/game_listeners.h"
#include "game/pattern_factory.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"

namespace game {

void Brava_CubeModelUnit::SetSprite(int index) {
    ID = index;
    shownGray = 0;
    if (render) render->sprite = Brava_GameListeners::Look().SpriteData(index);
}

void Brava_CubeModelUnit::SetGray(float level) {
    ID = 10;
    shownGray = level;
    if (render) render->sprite = Brava_GameListeners::Look().SpriteGray(level);
}

void Brava_CubeModelUnit::SetLayer(int order) {
    if (render) render->sortingOrder = order;
}

void Brava_CubeModelUnit::SetAlpha(float alpha) {
    if (render) render->color.a = alpha;
}

float Brava_CubeModelUnit::Alpha() const { return render ? render->color.a : 1.0f; }

void Brava_CubeModelUnit::SetShadow(bool on) {
    if (shadow) shadow->SetActive(on);
}

void Brava_CubeModelUnit::RotateUnit() {
    const int oldRow = indexRow;
    const int oldCol = indexCol;
    // A quarter turn maps (row, col) to (-col, row), and the position moves by the same change in
    // cells times scale. At scale 1 a unit at (0, 1) goes to (-1, 0), so x and y both drop by 1.
    indexRow = -oldCol;
    indexCol = oldRow;
    engine::Vec3 p = transform().position();
    p.x -= scale * static_cast<float>(oldCol - oldRow);
    p.y -= scale * static_cast<float>(oldRow + oldCol);
    transform().SetPosition(p);
}

// The block's own scale, alpha and sprite are left alone, so code that reuses a cleared block has
// to set them.
void Brava_CubeModelUnit::CleanUp() {
    StopAnim();
    StopRoutine(gray_);
    gray_ = {};
    transform().SetLocalEulerAngles({0, 0, 0});
    if (block) {
        block->transform().SetLocalEulerAngles({0, 0, 0});
        block->transform().SetLocalScale(engine::Vec3::One());
    }
    SetLayer(0);
    SetShadow(false);
}

void Brava_CubeModelUnit::StopAnim() {
    StopRoutine(anim_);
    anim_ = {};
    landing_ = false;
}

bool Brava_CubeModelUnit::IsAnimating() const { return anim_.IsRunning(); }

void Brava_CubeModelUnit::Effect(bool special) {
    StopAnim();
    // A block still sliding in is put on its cell before it vanishes.
    transform().SetPosition({static_cast<float>(col), static_cast<float>(row), 0});
    transform().SetLocalScale(engine::Vec3::One());
    anim_ = StartRoutine(EffectRoutine(special));
}

engine::Routine Brava_CubeModelUnit::EffectRoutine(bool special) {
    co_await engine::Wait(0.03f);
    SetLayer(kEffectLayer);
    const float D = special ? durationScaleEffect * 1.5f : durationScaleEffect;
    engine::Transform& target = (special && block) ? block->transform() : transform();
    const engine::Vec3 baseScale = target.localScale();
    float t = 0;
    float angle = 0;
    while (t < D) {
        // acScale gives the vanished share, so with the default curve a quarter of the way through
        // leaves a scale of 0.75.
        const float s = 1.0f - acScale(D > 0 ? t / D : 1.0f);
        target.SetLocalScale({baseScale.x * s, baseScale.y * s, baseScale.z});
        angle -= speedRotate * engine::Time::deltaTime();
        target.SetLocalEulerAngles({0, 0, angle});
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    // Cleared before the block goes to the pool, so a CleanUp made there does not stop the routine
    // that is running this line.
    anim_ = {};
    if (pattemCreater) pattemCreater->SetCube(this);
}

void Brava_CubeModelUnit::StartDrop(float T) {
    StopAnim();
    anim_ = StartRoutine(DropRoutine(T));
    landing_ = true;
}

engine::Routine Brava_CubeModelUnit::DropRoutine(float T) {
    // Grow back to full size first, then slide onto the cell.
    float t = 0;
    while (t < durationDrop) {
        const float k = durationDrop > 0 ? t / durationDrop : 1.0f;
        const engine::Vec3 s = transform().localScale();
        // k is applied to the current scale, not the starting one, so the gap closes faster and
        // faster: 0.5 becomes 0.625 at k = 0.25, then 0.8125 at k = 0.5.
        transform().SetLocalScale({s.x + (1 - s.x) * k, s.y + (1 - s.y) * k, 1});
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    transform().SetLocalScale(engine::Vec3::One());
    const engine::Vec3 start = transform().position();
    const engine::Vec3 end{static_cast<float>(col), static_cast<float>(row), 0};
    t = 0;
    // With T at 0 the loop is skipped, so nothing divides by zero and the block jumps to its cell.
    while (t < T) {
        transform().SetPosition(start + (end - start) * (t / T));
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    transform().SetPosition(end);
    transform().SetLocalScale(engine::Vec3::One());
    anim_ = {};
    landing_ = false;
}

void Brava_CubeModelUnit::GrayBlock(bool isGrayIn, float durationGray) {
    StopRoutine(gray_);
    gray_ = StartRoutine(GrayRoutine(isGrayIn, durationGray));
}

engine::Routine Brava_CubeModelUnit::GrayRoutine(bool isGrayIn, float durationGray) {
    float t = 0;
    while (t < durationGray) {
        const float k = durationGray > 0 ? t / durationGray : 1.0f;
        // With targetGray 0.8 and k = 0.25 a fade in shows 0.2 and a fade back 0.6, so targetGray
        // must keep its value between the two.
        SetGray(isGrayIn ? k * targetGray : std::max(1.0f - k, 0.0f) * targetGray);
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    if (isGrayIn) {
        SetGray(targetGray);
    } else {
        SetSprite(1);
    }
    gray_ = {};
}

}  // namespace game
