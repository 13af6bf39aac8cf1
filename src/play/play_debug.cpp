/*
 * Reads the state of the running scene for dumps and lets scripted runs set up the board and tray.
 * The functions start from the hub that Hub() looks up, so no pointer is kept here between calls.
 * From there the readers follow the hub's pointers to the grid, the slot views, the dragged piece
 * or the shadow and copy out plain values; LastRemoval hands back a pointer instead. The setters
 * refuse bad input with a line in `error`, then work through the grid and the tray. Cells are
 * (row, col) pairs while world positions are (x, y), so conversions swap the two.
 */
#include "play/play_debug.h"

#include <cmath>

#include "effects/colour_ctr.h"
#include "game/cube_model_unit.h"
#include "game/grid_controller.h"
#include "game/main_game_controller.h"
#include "game/rules/types.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "play/auto_play.h"
#include "play/ground_view.h"
#include "play/hint_controller.h"
#include "play/next_viewer_ctr.h"
#include "play/next_viewer_md.h"
#include "play/plane_view_ctr.h"
#include "play/play_scene_builder.h"
#include "play/tutorial_controller.h"

namespace play::debug {
namespace {

// Null while no scene has a hub, so callers test the result before following it.
game::Brava_MainGameController* Hub() { return game::Brava_MainGameController::Instant(); }

// Null for a missing hub or tray as well as for a slot outside 0 to 2, which lets callers pass an
// unchecked number such as a `selected` of -1.
Brava_NextViewerMd* Slot(int slot) {
    auto* hub = Hub();
    if (!hub || !hub->nextViewerCtr || slot < 0 || slot > 2) return nullptr;
    return hub->nextViewerCtr->listView[static_cast<size_t>(slot)];
}

// State::Null and values outside the enum share the return after the switch. With no default case,
// a compiler can still warn when a new state is added.
const char* SlotStateName(Brava_NextViewerMd::State s) {
    switch (s) {
        case Brava_NextViewerMd::State::Show: return "Show";
        case Brava_NextViewerMd::State::Hide: return "Hide";
        case Brava_NextViewerMd::State::Null: break;
    }
    return "Null";
}

}  // namespace

std::vector<std::string> BoardRows() {
    auto* hub = Hub();
    return hub && hub->grid ? hub->grid->RowsTopFirst() : std::vector<std::string>{};
}

// Empty cells give no entry, so the list is as long as the number of blocks on the board, and the
// row and column have to travel with each look.
std::vector<CellLook> BoardLooks() {
    std::vector<CellLook> out;
    auto* hub = Hub();
    if (!hub || !hub->grid) return out;
    const game::Brava_GridController& grid = *hub->grid;
    for (int r = 0; r < grid.numberRow; ++r) {
        for (int c = 0; c < grid.numberCol; ++c) {
            const game::Brava_CubeModelUnit* b = grid.At(r, c);
            if (!b) continue;
            // The sprite starts at -1 and stays there when the block has no renderer or the hub
            // has no palette.
            CellLook look{r, c, -1, b->shownGray};
            if (b->render && hub->colorControl) look.sprite = hub->colorControl->IndexOf(b->render->sprite);
            out.push_back(look);
        }
    }
    return out;
}

// Hands out the address of the grid's record, not a copy. The caller owns nothing and must not
// keep the pointer beyond the life of the scene.
const game::RemovalRecord* LastRemoval() {
    auto* hub = Hub();
    return hub && hub->grid ? &hub->grid->lastRemoval() : nullptr;
}

// The result has three entries even without a scene, so an index into it is the slot number; a
// slot without a view reads "Null" with no type, alpha or scale.
std::vector<SlotInfo> TraySlots() {
    std::vector<SlotInfo> slots;
    for (int i = 0; i < 3; ++i) {
        SlotInfo info;
        info.state = "Null";
        if (const Brava_NextViewerMd* view = Slot(i)) {
            info.state = SlotStateName(view->state);
            // Type and turns are filled in only for a slot that holds a piece, so a dump doesn't
            // report values from a view in the Null state.
            if (view->state != Brava_NextViewerMd::State::Null) {
                info.type = std::string(game::TypesName(view->myType));
                info.turns = view->rotateTime;
            }
            // Tested apart from the state, because what is drawn comes from the blocks. The first
            // block's alpha and x scale stand for the whole piece.
            if (!view->listBlock.empty() && view->listBlock.front()) {
                info.alpha = view->listBlock.front()->Alpha();
                info.scale = view->listBlock.front()->transform().localScale().x;
            }
        }
        slots.push_back(std::move(info));
    }
    return slots;
}

namespace {
// The placed piece while its anchor block still lands on its cell.
std::optional<HeldInfo> Landing(const game::Brava_MainGameController& hub) {
    // Callers must have checked planeViewCrt. The slot of the last placement is -1 until a first
    // piece has been placed.
    const Brava_PlaneViewCtr::Placed& placed = hub.planeViewCrt->lastPlaced();
    if (placed.slot < 0 || !hub.grid) return std::nullopt;
    const game::Brava_CubeModelUnit* anchor = hub.grid->At(placed.anchor.R, placed.anchor.C);
    // The placement record outlives the landing, so the anchor cell may be empty by now or hold a
    // block at rest; both mean that nothing is landing.
    if (!anchor || !anchor->Landing()) return std::nullopt;
    HeldInfo held;
    held.slot = placed.slot;
    held.shape = std::string(game::TypesName(static_cast<game::Types>(placed.type)));
    held.turns = placed.turns;
    // Position and scale are read from the block itself, not from the cell, so successive calls
    // follow the movement.
    held.x = anchor->transform().position().x;
    held.y = anchor->transform().position().y;
    held.scale = anchor->transform().localScale().x;
    held.phase = "land";
    return held;
}
}  // namespace

// Tries the phases in turn. With no blocks in the drag view the piece may just have been placed,
// so the board is asked through Landing; otherwise the blocks belong to a drag or to a flight
// back.
std::optional<HeldInfo> Held() {
    auto* hub = Hub();
    if (!hub || !hub->planeViewCrt) return std::nullopt;
    if (hub->planeViewCrt->listBlock.empty()) return Landing(*hub);
    const Brava_PlaneViewCtr& plane = *hub->planeViewCrt;
    const bool dragging = plane.state == Brava_PlaneViewCtr::State::Drag;
    // Blocks may be listed while neither a drag nor a flight back is running; that doesn't count
    // as held.
    if (!dragging && !plane.IsReturning()) return std::nullopt;
    HeldInfo held;
    held.slot = plane.selected;
    // The drag view knows only the slot number, so shape and turns come from the slot's view.
    // Without one the shape stays empty and the turns 0.
    if (const Brava_NextViewerMd* view = Slot(plane.selected)) {
        held.shape = std::string(game::TypesName(view->myType));
        held.turns = view->rotateTime;
    }
    // The early exit for an empty listBlock is what makes front() valid here.
    const auto& anchor = plane.listBlock.front()->transform();
    held.x = anchor.position().x;
    held.y = anchor.position().y;
    held.scale = anchor.localScale().x;
    // The drag state is tested first, so isScaling matters only during a drag: dragging with
    // isScaling gives "pickup", dragging without it "drag", and otherwise the flight gives
    // "return".
    held.phase = !dragging ? "return" : plane.isScaling ? "pickup" : "drag";
    return held;
}

std::vector<std::pair<int, int>> ShadowCells() {
    std::vector<std::pair<int, int>> out;
    auto* hub = Hub();
    if (!hub || !hub->groundView) return out;
    const GroundView& ground = *hub->groundView;
    // listBlock and check run in parallel, and the loop ends at the shorter one. An entry whose
    // check is false has no shadow to report.
    for (size_t i = 0; i < ground.listBlock.size() && i < ground.check.size(); ++i) {
        if (!ground.check[i]) continue;
        const engine::Vec3 p = ground.listBlock[i]->transform().position();
        // Blocks lie at world (col, row), so y gives the row and x the column. Rounding absorbs
        // small float errors: a block at x 3.98, y 6.02 is cell (6, 4).
        out.emplace_back(static_cast<int>(std::lround(p.y)), static_cast<int>(std::lround(p.x)));
    }
    return out;
}

std::vector<std::pair<int, int>> HintCells() {
    auto* hub = Hub();
    return hub && hub->helpCtr ? hub->helpCtr->Cells() : std::vector<std::pair<int, int>>{};
}

// Without a hub or tutorial this reads "Step0", the same as a tutorial in its first state, so the
// name alone doesn't tell whether a tutorial exists.
std::string TutorialStep() {
    auto* hub = Hub();
    return Brava_TutorialController::StateName(hub && hub->tutorial ? hub->tutorial->state
                                                                    : Brava_TutorialController::State::Step0);
}

// `error` is written only on refusal; after a success it keeps whatever the caller had in it. The
// same holds for SetTray and ClearTray.
bool SetBoard(const std::vector<std::string>& rowsTopFirst, std::string& error) {
    auto* hub = Hub();
    if (!hub || !hub->grid) {
        error = "the board is not built";
        return false;
    }
    if (!hub->grid->SetRowsTopFirst(rowsTopFirst)) {
        // Uses the grid's own size, so a 10 by 10 board asks for "10 rows of 10 characters 0 or
        // 1".
        error = "the board needs " + std::to_string(hub->grid->numberRow) + " rows of " +
                std::to_string(hub->grid->numberCol) + " characters 0 or 1";
        return false;
    }
    // Every slot re-tests its fit on the new board.
    if (hub->nextViewerCtr) hub->nextViewerCtr->CheckImpossiblePattem();
    return true;
}

// The tray, slot, shape name and turns are checked in this order and the first failure is the one
// reported. PutPiece runs after the last check, so a refused call leaves the tray as it was.
bool SetTray(int slot, const std::string& type, int turns, std::string& error) {
    auto* hub = Hub();
    if (!hub || !hub->nextViewerCtr) {
        error = "the tray is not built";
        return false;
    }
    if (slot < 0 || slot > 2) {
        error = "slot must be 0, 1 or 2";
        return false;
    }
    const auto shape = game::TypesFromName(type);
    if (!shape) {
        error = "unknown shape " + type;
        return false;
    }
    if (turns < 0 || turns > 3) {
        error = "turns must be 0 to 3";
        return false;
    }
    hub->nextViewerCtr->PutPiece(slot, *shape, turns);
    return true;
}

bool ClearTray(int slot, std::string& error) {
    auto* hub = Hub();
    if (!hub || !hub->nextViewerCtr) {
        error = "the tray is not built";
        return false;
    }
    if (slot < 0 || slot > 2) {
        error = "slot must be 0, 1 or 2";
        return false;
    }
    hub->nextViewerCtr->EmptySlot(slot);
    return true;
}

// `world` is written only when the result is true.
bool SlotAnchorWorld(int slot, engine::Vec3& world) {
    const Brava_NextViewerMd* view = Slot(slot);
    if (!view || view->state == Brava_NextViewerMd::State::Null || view->listBlock.empty()) return false;
    // The resting position: a slot whose piece is held still knows where it lies.
    if (!view->listBlockPos.empty()) {
        // Only x and y are stored for the resting place, so z is set to 0.
        world = {view->listBlockPos.front().x, view->listBlockPos.front().y, 0};
    } else {
        // With no resting places recorded, the block's present position is the best answer.
        world = view->listBlock.front()->transform().position();
    }
    return true;
}

// The answer comes from the grid's rules model, asked by slot number, and not from the blocks that
// are drawn.
std::vector<std::pair<int, int>> FitCells(int slot) {
    std::vector<std::pair<int, int>> out;
    auto* hub = Hub();
    if (!hub || !hub->grid || slot < 0 || slot > 2) return out;
    const game::Brava_GridController& grid = *hub->grid;
    const game::BoardBits anchors = grid.model.ValidAnchors(slot);
    // The mask has one bit per cell, numbered row * numberCol + col. On a board 10 wide, cell (3,
    // 4) is bit 34.
    for (int r = 0; r < grid.numberRow; ++r)
        for (int c = 0; c < grid.numberCol; ++c)
            if (((anchors >> (r * grid.numberCol + c)) & 1) != 0) out.emplace_back(r, c);
    return out;
}

// The test for an empty listBlock guards front(); `world` stays untouched when the result is
// false.
bool DraggedAnchorWorld(engine::Vec3& world) {
    auto* hub = Hub();
    if (!hub || !hub->planeViewCrt || hub->planeViewCrt->state != Brava_PlaneViewCtr::State::Drag ||
        hub->planeViewCrt->listBlock.empty())
        return false;
    world = hub->planeViewCrt->listBlock.front()->transform().position();
    return true;
}

bool PickUpAnimating() {
    auto* hub = Hub();
    return hub && hub->planeViewCrt && hub->planeViewCrt->isScaling;
}

bool Dragging() {
    auto* hub = Hub();
    return hub && hub->planeViewCrt && hub->planeViewCrt->state == Brava_PlaneViewCtr::State::Drag;
}

// The driver is placed beside the hub, under the same parent. The scene builder uses the same
// object name there, so a driver it added is found as well.
bool EnableAutoplay(int timeScale) {
    auto* hub = Hub();
    if (!hub) return false;
    engine::GameObject* parent = hub->gameObject()->parent();
    // A driver that already exists counts as success and keeps its timeScale; the value passed now
    // is ignored.
    if (parent && parent->FindChild("AutoPlay")) return true;
    engine::GameObject* obj = engine::GameObject::Create("AutoPlay", parent);
    auto* driver = obj->AddComponent<Brava_AutoPlay>();
    driver->timeScale = timeScale;
    // AddComponent gives a driver without references, so it takes the grid, tray, drag view and
    // tutorial from the hub.
    WireAutoPlay(*driver, *hub);
    return true;
}

}  // namespace play::debug
