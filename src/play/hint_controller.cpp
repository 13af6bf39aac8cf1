/*
 * Shows a piece's ghost on the board with reusable cell objects. A shown ghost is in
 * listBlockActive, a hidden one is switched off and waits in listBlockDisable. ShowHelp takes
 * cells through GetBlock, and HideAllBlock hands them back through SetBlock.
 */
#include "play/hint_controller.h"

#include <cmath>

#include "game/cube_model_unit.h"
#include "game/game_listeners.h"
#include "game/rules/placement_rule.h"
#include "platform/engine/render.h"

namespace play {

// Prefers a waiting cell and creates one only when none is left; created_ counts just the new
// ones. The caller must add the result to listBlockActive, or HideAllBlock will not find it.
engine::GameObject* Brava_HintController::GetBlock() {
    engine::GameObject* block = nullptr;
    if (!listBlockDisable.empty()) {
        block = listBlockDisable.back();
        listBlockDisable.pop_back();
        block->SetActive(true);
    } else if (groundTemplate) {
        block = engine::Instantiate(groundTemplate, gameObject());
        ++created_;
    } else {
        block = engine::GameObject::Create("HintCell", gameObject());
        auto* render = block->AddComponent<engine::SpriteRenderer>();
        // A see-through normal block from the palette.
        render->sprite = game::Brava_GameListeners::Look().SpriteData(1);
        render->color = engine::Color(1, 1, 1, 0.45f);
        render->sortingOrder = 1;
        ++created_;
    }
    return block;
}

void Brava_HintController::SetBlock(engine::GameObject* block) {
    if (!block) return;
    block->SetActive(false);
    listBlockDisable.push_back(block);
}

// Adds to the ghosts already shown, so a caller that wants to replace them hides the old ones
// first.
void Brava_HintController::ShowHelp(const std::vector<game::Brava_CubeModelUnit*>& listBlock, engine::Vec2 posValid) {
    if (listBlock.empty()) return;
    // Rounds to the nearest cell: x 2.6, y 4.4 gives row 4, column 3.
    const game::Vec2 anchorCell{static_cast<int>(std::lround(posValid.y)), static_cast<int>(std::lround(posValid.x))};
    const game::Vec2 anchor{listBlock.front()->indexRow, listBlock.front()->indexCol};
    for (const auto* unit : listBlock) {
        engine::GameObject* ghost = GetBlock();
        const game::Vec2 cell = game::PlacementRule::Target(anchorCell, {unit->indexRow, unit->indexCol}, anchor);
        ghost->transform().SetPosition({static_cast<float>(cell.C), static_cast<float>(cell.R), 0});
        listBlockActive.push_back(ghost);
    }
}

void Brava_HintController::HideAllBlock() {
    for (auto* ghost : listBlockActive) SetBlock(ghost);
    // Without this the ghosts would stand in both lists and be handed out while still counted as
    // shown.
    listBlockActive.clear();
}

// Reads the cells back from the ghosts' positions, y as row and x as column, since no cell list is
// stored.
std::vector<std::pair<int, int>> Brava_HintController::Cells() const {
    std::vector<std::pair<int, int>> cells;
    for (const auto* ghost : listBlockActive) {
        const engine::Vec3 p = ghost->transform().position();
        cells.emplace_back(static_cast<int>(std::lround(p.y)), static_cast<int>(std::lround(p.x)));
    }
    return cells;
}

}  // namespace play
