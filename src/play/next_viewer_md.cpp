/*
 * Runs one slot's piece from arrival to pick-up. SetPattem turns and centres the blocks, records
 * their resting places and starts a grow-in that scales blocks and offsets together. On a touch
 * the dragged-piece controller copies the blocks, and the originals are parked out of sight until
 * ShowAllBlock puts them back or SetAllBlock returns them to the factory. Show and Hide come from
 * the model's answer for this slot's index, so the model must already hold the piece when
 * CheckImpossible runs.
 */
#include "play/next_viewer_md.h"

#include "game/cube_model_unit.h"
#include "game/game_state.h"
#include "game/grid_controller.h"
#include "game/pattern_factory.h"
#include "game/rules/gd.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "play/plane_view_ctr.h"
#include "play/tutorial_controller.h"

namespace play {

using game::Brava_CubeModelUnit;

// Turning precedes centring, which works from the blocks' cell indices. The positions are recorded
// before the grow-in starts, because its frames are computed from these full-size offsets.
void Brava_NextViewerMd::SetPattem(std::vector<Brava_CubeModelUnit*> listUnit, game::Types type, int numberRotate) {
    myType = type;
    listBlock = std::move(listUnit);
    RotatePattem(numberRotate);
    FixCenterPos();
    const engine::Vec3 slot = transform().position();
    listBlockPos.clear();
    listBlockLocalPos.clear();
    for (auto* b : listBlock) {
        const engine::Vec3 p = b->transform().position();
        listBlockPos.push_back({p.x, p.y});
        listBlockLocalPos.push_back({p.x - slot.x, p.y - slot.y});
    }
    ScalePattem();
}

void Brava_NextViewerMd::RotatePattem(int numberRotate) {
    rotateTime = game::RecordedTurns(myType, numberRotate);
    for (int i = 0; i < rotateTime; ++i)
        for (auto* b : listBlock) b->RotateUnit();
}

// Puts the mean of the cell indices on the slot's centre. Three blocks in columns 0, 1 and 2 have
// mean 1, so at scale 0.5 they sit at -0.5, 0 and +0.5 from the slot.
void Brava_NextViewerMd::FixCenterPos() {
    if (listBlock.empty()) return;
    float meanRow = 0, meanCol = 0;
    for (auto* b : listBlock) {
        meanRow += static_cast<float>(b->indexRow);
        meanCol += static_cast<float>(b->indexCol);
    }
    meanRow /= static_cast<float>(listBlock.size());
    meanCol /= static_cast<float>(listBlock.size());
    const engine::Vec3 slot = transform().position();
    for (auto* b : listBlock) {
        b->transform().SetPosition({slot.x + scale * (static_cast<float>(b->indexCol) - meanCol),
                                    slot.y + scale * (static_cast<float>(b->indexRow) - meanRow), 0});
    }
}

void Brava_NextViewerMd::SnapToFullSize() {
    if (isScaling) {
        StopRoutine(ScaleUpAnim_);
        ScaleUpAnim_ = {};
        isScaling = false;
    }
    ScaleBlock(scale);
    SetBlockPos(scale);
}

void Brava_NextViewerMd::ScalePattem() {
    SnapToFullSize();
    isScaling = true;
    ScaleUpAnim_ = StartRoutine(ScaleUpRoutine());
    if (!ScaleUpAnim_) {  // an inactive slot cannot animate: show the piece at once
        isScaling = false;
        SnapToFullSize();
    }
}

engine::Routine Brava_NextViewerMd::ScaleUpRoutine() {
    float t = 0;
    while (t < duration) {
        // The curve may pass 1: with the default one, halfway gives 1 - 0.275 + 0.3 = 1.025, so a
        // scale of 0.5 is drawn at 0.5125. The loop ends without drawing its last point, hence the
        // exact size set after it.
        const float s = scale * ac(t / duration);
        ScaleBlock(s);
        SetBlockPos(s);
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    ScaleBlock(scale);
    SetBlockPos(scale);
    isScaling = false;
    ScaleUpAnim_ = {};
}

void Brava_NextViewerMd::SetBlockPos(float newScale) {
    const engine::Vec3 slot = transform().position();
    // Offsets were recorded at full slot scale, so they shrink by the same ratio as the blocks: a
    // newScale of 0.25 against a scale of 0.5 halves them.
    const float k = scale != 0 ? newScale / scale : 1.0f;
    for (size_t i = 0; i < listBlock.size() && i < listBlockLocalPos.size(); ++i) {
        listBlock[i]->transform().SetPosition(
            {slot.x + listBlockLocalPos[i].x * k, slot.y + listBlockLocalPos[i].y * k, 0});
    }
}

void Brava_NextViewerMd::ScaleBlock(float newScale) {
    for (auto* b : listBlock) b->transform().SetLocalScale({newScale, newScale, newScale});
}

// The slot's piece as the model holds it, asked of the model's board.
bool Brava_NextViewerMd::FitsAnywhere() const { return grid && !listBlock.empty() && grid->model.Fits(index); }

void Brava_NextViewerMd::CheckImpossible() {
    if (state == State::Null) return;
    state = FitsAnywhere() ? State::Show : State::Hide;
}

bool Brava_NextViewerMd::ValidMoreThanOne() const {
    return grid && game::PopCount(grid->model.ValidAnchors(index)) >= 2;
}

// The result is x = column, y = row, so row 3, column 5 gives {5, 3}. With no anchor it is the
// default cell, so callers need to know first that one exists.
engine::Vec2 Brava_NextViewerMd::PosValid() const {
    const game::Vec2 cell = grid ? grid->model.FirstAnchor(index).value_or(game::Vec2{}) : game::Vec2{};
    return {static_cast<float>(cell.C), static_cast<float>(cell.R)};
}

void Brava_NextViewerMd::SetLight(float alpha) {
    for (auto* b : listBlock) b->SetAlpha(alpha);
}

void Brava_NextViewerMd::GrayGameOver() {
    // Pieces that still fit keep their brightness.
    if (state == State::Null || FitsAnywhere()) return;
    StopRoutine(light_);
    light_ = StartRoutine(LightRoutine(game::Brava_GD::pattemLightAlpha, game::Brava_GD::pattemDarkAlpha));
}

engine::Routine Brava_NextViewerMd::LightRoutine(float from, float to) {
    float t = 0;
    while (t < durationLight) {
        SetLight(from + (to - from) * (t / durationLight));
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    SetLight(to);
    light_ = {};
}

void Brava_NextViewerMd::HideAllBlock() {
    for (auto* b : listBlock) b->transform().SetPosition(game::Brava_PatternFactory::kOutOfSight);
}

void Brava_NextViewerMd::ShowAllBlock() {
    for (size_t i = 0; i < listBlock.size() && i < listBlockPos.size(); ++i) {
        listBlock[i]->transform().SetPosition({listBlockPos[i].x, listBlockPos[i].y, 0});
        listBlock[i]->transform().SetLocalScale({scale, scale, scale});
    }
}

void Brava_NextViewerMd::SetAllBlock() {
    if (isScaling) {
        StopRoutine(ScaleUpAnim_);
        ScaleUpAnim_ = {};
        isScaling = false;
    }
    // A fade or grow-in left running would act on the next piece placed in this slot.
    StopRoutine(light_);
    light_ = {};
    if (pattemCreater) pattemCreater->SetCubes(listBlock);
    listBlock.clear();
    listBlockPos.clear();
    listBlockLocalPos.clear();
    rotateTime = 0;
}

void Brava_NextViewerMd::OnMouseDown() {
    if (state == State::Null) return;
    if (game::Brava_GameState::state != game::Brava_GameState::State::Ingame) return;
    if (!planeView) return;
    // The dragged piece's SetPattem divides block offsets by the slot's full scale, so a
    // half-grown piece would give offsets that are too small. The originals are hidden only after
    // that call, since it reads their positions.
    SnapToFullSize();
    planeView->SetPattem(listBlock, transform().position(), index, scale);
    HideAllBlock();
    if (game::Brava_GameState::typePlay == game::Brava_GameState::TypePlay::Tutorial && tutorial)
        tutorial->StopFinger();
}

}  // namespace play
