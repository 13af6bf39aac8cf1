#include "app/game_bridge.h"

namespace app::bridge {

void AddDumpFields(json::JsonValue&) {}
bool SlotAnchorWorld(int, engine::Vec3&) { return false; }
bool DraggedAnchorWorld(engine::Vec3&) { return false; }
bool PickUpAnimating() { return false; }
bool SetBoard(const std::vector<std::string>&, std::string& error) {
    error = "the board is not built yet";
    return false;
}
bool SetTray(int, const std::string&, int, std::string& error) {
    error = "the tray is not built yet";
    return false;
}
bool ClearTray(int, std::string& error) {
    error = "the tray is not built yet";
    return false;
}
bool GameOverSettled() { return false; }
void EnableAutoplay() {}
bool CloseFullScreenAd() { return false; }

}  // namespace app::bridge
