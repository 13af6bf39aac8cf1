#include "app/game_session.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/session_wiring.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/eventlog/event_log.h"

namespace app {

std::string ResolveDataDir(const std::string& override) {
    if (!override.empty()) return override;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/blockpuzzle";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/blockpuzzle";
    return "./blockpuzzle-data";
}

GameSession::GameSession(CliOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() { Stop(); }

bool GameSession::Start(std::string& error) {
    // 1. The data directory (settings, event log).
    dataDir_ = ResolveDataDir(options_.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) engine::Log::Error("data directory " + dataDir_ + " cannot be created (" + ec.message() + "); settings stay in memory");
    // 2. Settings store, event log, simulated outside services.
    if (!wiring::OpenStores(*this, error)) return false;
    eventlog::EventLog::Open(ec ? std::string() : dataDir_ + "/events.jsonl");
    if (!wiring::StartServices(*this, error)) return false;
    // 3. The scenes; the loading scene comes first.
    wiring::LoadFirstScene(*this);
    started_ = true;
    return true;
}

void GameSession::Stop() {
    if (!started_) return;
    started_ = false;
    // The app leaves: pause, then focus lost, so an unfinished game is saved.
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationFocus(false);
    wiring::StopServices(*this);
    engine::Engine::Shutdown();
    eventlog::EventLog::Close();
    wiring::CloseStores(*this);
}

}  // namespace app
