#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math_types.h"
#include "platform/json/json_value.h"

namespace app {

// What the scenario runner and the autoplay loop need from the game, kept in
// one place so the runner itself only speaks engine and JSON.
namespace bridge {

// Adds the game's own dump fields (state, score, board, tray, panels, ...).
void AddDumpFields(json::JsonValue& dump);
// World position of the anchor block of the piece in a tray slot; false if empty.
bool SlotAnchorWorld(int slot, engine::Vec3& world);
// The board cells (row, col) where the slot's piece fits with its anchor block.
std::vector<std::pair<int, int>> FitCells(int slot);
// While a piece is held: world position of its anchor block.
bool DraggedAnchorWorld(engine::Vec3& world);
// A pick-up animation is still running.
bool PickUpAnimating();
// Developer tools; false with a reason when the request does not fit.
bool SetBoard(const std::vector<std::string>& rowsTopFirst, std::string& error);
bool SetTray(int slot, const std::string& type, int turns, std::string& error);
bool ClearTray(int slot, std::string& error);
// The game-over screen has settled (its panel is in, no fade runs, no
// full-screen ad covers it) and try again can be tapped.
bool GameOverSettled();
// The rate popup is open over the game-over screen.
bool RatePopupShown();
// Turns the game's own autoplay driver on.
void EnableAutoplay(bool strongPolicy = false);
// Closes the full-screen ad on screen; false when none is shown.
bool CloseFullScreenAd();

}  // namespace bridge
}  // namespace app
