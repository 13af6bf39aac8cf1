/*
 * Draws the shadow from a pool of cells that grows on demand and is never shrunk. listBlock holds
 * the cells and check tells, at the same index, which are in use; unused ones stay active but are
 * parked far below at vecDown. SetPattem lays the cells out for a piece and the hide methods park
 * them again.
 */
#include "play/ground_view.h"

#include "game/cube_model_unit.h"
#include "game/game_listeners.h"
#include "game/rules/placement_rule.h"
#include "platform/engine/render.h"

namespace play {

// Adds to both lists together so their indexes keep matching. A new cell starts parked and unused.
engine::GameObject* GroundView::MakeCell() {
    engine::GameObject* cell = nullptr;
    if (groundTemplate) {
        cell = engine::Instantiate(groundTemplate, gameObject());
    } else {
        cell = engine::GameObject::Create("ShadowCell", gameObject());
        engine::GameObject* picture = engine::GameObject::Create("picture", cell);
        auto* render = picture->AddComponent<engine::SpriteRenderer>();
        render->sprite = game::Brava_GameListeners::Look().SpriteData(1);
        render->color = engine::Color(1, 1, 1, 0.35f);
        render->sortingOrder = 1;
    }
    cell->transform().SetPosition(vecDown);
    listBlock.push_back(cell);
    check.push_back(false);
    return cell;
}

void GroundView::Awake() {
    while (listBlock.size() < 9) MakeCell();
}

// An empty piece changes nothing, so a shadow already shown stays.
void GroundView::SetPattem(const std::vector<game::Brava_CubeModelUnit*>& listUnit, int row, int col) {
    if (listUnit.empty()) return;
    while (listBlock.size() < listUnit.size()) MakeCell();
    // Parks what a larger earlier piece used: going from five blocks to three frees cells 3 and 4.
    for (size_t i = listUnit.size(); i < listBlock.size(); ++i) {
        listBlock[i]->transform().SetPosition(vecDown);
        check[i] = false;
    }
    // The first block is the reference: row and col name the cell where it lands.
    const game::Vec2 anchor{listUnit.front()->indexRow, listUnit.front()->indexCol};
    for (size_t i = 0; i < listUnit.size(); ++i) {
        const game::Vec2 cell = game::PlacementRule::Target(
            {row, col}, {listUnit[i]->indexRow, listUnit[i]->indexCol}, anchor);
        listBlock[i]->transform().SetPosition({static_cast<float>(cell.C), static_cast<float>(cell.R), 0});
        check[i] = true;
    }
}

// A negative index means from the start, and one past the end hides nothing.
void GroundView::HideFromBlock(int fromIndex) {
    for (size_t i = fromIndex < 0 ? 0 : static_cast<size_t>(fromIndex); i < listBlock.size(); ++i) {
        if (!check[i]) continue;
        listBlock[i]->transform().SetPosition(vecDown);
        check[i] = false;
    }
}

void GroundView::HideAllBlock() {
    for (size_t i = 0; i < listBlock.size(); ++i) {
        listBlock[i]->transform().SetPosition(vecDown);
        check[i] = false;
    }
}

// Acts only on the return from a pause.
void GroundView::OnApplicationPause(bool paused) {
    if (!paused) HideAllBlock();
}

int GroundView::ShownCount() const {
    int n = 0;
    for (bool used : check) n += used ? 1 : 0;
    return n;
}

}  // namespace play
