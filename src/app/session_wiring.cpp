#include "app/session_wiring.h"

#include "app/game_session.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"

namespace app::wiring {

bool OpenStores(GameSession&, std::string&) {
    engine::PlayerPrefs::SetBackend(nullptr);
    return true;
}

void CloseStores(GameSession&) {}

bool StartServices(GameSession&, std::string&) { return true; }

void StopServices(GameSession&) {}

void LoadFirstScene(GameSession&) {}

}  // namespace app::wiring
