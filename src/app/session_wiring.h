#pragma once
#include <string>

namespace app {
class GameSession;

// The places where a launch meets the concrete stores, services and scenes.
namespace wiring {
bool OpenStores(GameSession& session, std::string& error);
void CloseStores(GameSession& session);
bool StartServices(GameSession& session, std::string& error);
void StopServices(GameSession& session);
bool LoadGameData(GameSession& session, std::string& error);
void LoadFirstScene(GameSession& session);
}  // namespace wiring
}  // namespace app
