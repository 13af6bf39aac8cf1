#include "app/game_bridge.h"

#include "app/main_scene.h"
#include "play/play_debug.h"

namespace app::bridge {
namespace {
using json::JsonValue;
}

void AddDumpFields(JsonValue& dump) {
    JsonValue board = JsonValue::Array();
    for (auto& row : play::debug::BoardRows()) board.Push(JsonValue::String(row));
    JsonValue tray = JsonValue::Array();
    for (auto& slot : play::debug::TraySlots()) {
        JsonValue s = JsonValue::Object();
        s.Set("type", slot.type ? JsonValue::String(*slot.type) : JsonValue());
        s.Set("turns", JsonValue::Number(static_cast<int64_t>(slot.turns)));
        s.Set("state", JsonValue::String(slot.state));
        tray.Push(s);
    }
    JsonValue hint = JsonValue::Array();
    for (auto& [r, c] : play::debug::HintCells()) {
        JsonValue cell = JsonValue::Array();
        cell.Push(JsonValue::Number(static_cast<int64_t>(r)));
        cell.Push(JsonValue::Number(static_cast<int64_t>(c)));
        hint.Push(cell);
    }
    dump.Set("tutorial", JsonValue::String(play::debug::TutorialStep()));
    dump.Set("board", board);
    dump.Set("tray", tray);
    dump.Set("hint", hint);
}

bool SlotAnchorWorld(int slot, engine::Vec3& world) { return play::debug::SlotAnchorWorld(slot, world); }
bool DraggedAnchorWorld(engine::Vec3& world) { return play::debug::DraggedAnchorWorld(world); }
bool PickUpAnimating() { return play::debug::PickUpAnimating(); }
bool SetBoard(const std::vector<std::string>& rows, std::string& error) { return play::debug::SetBoard(rows, error); }
bool SetTray(int slot, const std::string& type, int turns, std::string& error) {
    return play::debug::SetTray(slot, type, turns, error);
}
bool ClearTray(int slot, std::string& error) { return play::debug::ClearTray(slot, error); }
bool GameOverSettled() { return false; }
void EnableAutoplay() { MainValues().play.autoplay = true; }
bool CloseFullScreenAd() { return false; }

}  // namespace app::bridge
