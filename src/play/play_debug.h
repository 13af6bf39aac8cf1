#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math_types.h"

namespace game {
struct RemovalRecord;
}

// Read access to the play side for state dumps, and the developer setters
// of scripted runs. Everything goes through the hub of the running scene;
// without one the readers return empty values and the setters refuse.
namespace play::debug {

struct SlotInfo {
    std::optional<std::string> type;  // shape name, none when the slot is empty
    int turns = 0;
    std::string state;                // "Null", "Show" or "Hide"
    std::optional<float> alpha;       // transparency of the slot's piece, none without blocks
    std::optional<float> scale;       // size of the slot's blocks (grow-in), none without blocks
};

// The piece under the finger, from its pick-up to the end of its landing on
// the board or of its flight back.
struct HeldInfo {
    int slot = -1;
    std::string shape;
    int turns = 0;
    float x = 0, y = 0;  // the anchor block, in cells (column, row)
    float scale = 0;     // size of its blocks
    std::string phase;   // "pickup", "drag", "return" or "land"
};

// One board block as drawn.
struct CellLook {
    int row = 0, col = 0;
    int sprite = -1;   // palette index of its picture, -1 outside the palette
    float gray = 0;    // grey level its picture shows
};


// Board rows as strings of 0/1, top row first.
std::vector<std::string> BoardRows();
// The three tray slots in slot order.
std::vector<SlotInfo> TraySlots();
// Cells (row, col) under the hint's ghosts.
std::vector<std::pair<int, int>> HintCells();
// Every board block, row by row from the bottom.
std::vector<CellLook> BoardLooks();
// The last clear's blocks in the order they began to vanish; null without a board.
const game::RemovalRecord* LastRemoval();
// The held piece; none when no piece is picked up or flying back.
std::optional<HeldInfo> Held();
// Cells (row, col) of the placement shadow, in the piece's block order.
std::vector<std::pair<int, int>> ShadowCells();
// The tutorial's step name ("Step0" ... "Step6").
std::string TutorialStep();

// Sets every board cell from rows top first.
bool SetBoard(const std::vector<std::string>& rowsTopFirst, std::string& error);
// Puts a piece of shape `type` with `turns` quarter turns into a slot; its
// state then follows the fit test.
bool SetTray(int slot, const std::string& type, int turns, std::string& error);
// Empties a slot.
bool ClearTray(int slot, std::string& error);

// World position of the anchor block of a slot's piece; false if empty.
bool SlotAnchorWorld(int slot, engine::Vec3& world);
// The board cells (row, col) where the slot's piece fits with its anchor
// block, row by row from the bottom; none for an empty slot.
std::vector<std::pair<int, int>> FitCells(int slot);
// World position of the dragged piece's anchor block; false when none is held.
bool DraggedAnchorWorld(engine::Vec3& world);
// The pick-up animation is running.
bool PickUpAnimating();
// A piece is held.
bool Dragging();
// Adds the self-playing driver to the running scene (once).
bool EnableAutoplay(int timeScale = 1);

}  // namespace play::debug
