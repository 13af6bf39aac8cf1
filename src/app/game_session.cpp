/*
 * Brings one launch of the game up and takes it down again. Start goes from the data directory and
 * its lock to the stores, the services, the game data and the first scene, each step relying on
 * those before it, and gives up at the first failure. Stop first lets the game save through the
 * pause and focus events, then tears down.
 */
#include "app/game_session.h"


#include "app/keyboard_play.h"
#include "app/session_wiring.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/eventlog/event_log.h"

namespace app {

bool GameSession::TakeDataDir(std::string& error) {
    std::string detail;
    // Only TakenByOther stops the launch. `detail` depends on the result: a process for
    // TakenByOther, which may be empty, and what could not be locked for NotLockable.
    switch (lock_.Take(dataDir_, detail)) {
        case store::InstanceLock::Result::Held: return true;
        case store::InstanceLock::Result::TakenByOther:
            error = "the game is already open with the data directory " + dataDir_ +
                    (detail.empty() ? std::string() : " (process " + detail + ")") +
                    "; close it first, or give this one another --data-dir";
            return false;
        case store::InstanceLock::Result::ReadOnly: return true;
        case store::InstanceLock::Result::NotLockable:
            engine::Log::Error("data directory: cannot lock " + detail + "; a second game there is not stopped");
            return true;
    }
    return true;
}

GameSession::GameSession(CliOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() { Stop(); }

bool GameSession::Start(std::string& error) {
    // 1. The data directory (settings, event log).
    dataDir_ = ResolveDataDir(options_.dataDir);
    if (!dataDir_.empty() && !TakeDataDir(error)) return false;
    // 2. Settings store, event log, simulated outside services.
    if (!wiring::OpenStores(*this, error)) return false;
    // Copied before services and scenes can change a setting; a recording writes this copy at its
    // start.
    startPrefs_ = engine::PlayerPrefs::All();
    eventlog::EventLog::Open(dataDir_.empty() ? std::string() : dataDir_ + "/events.jsonl");
    if (!wiring::StartServices(*this, error)) return false;
    // 3. The game's own data, then the scenes; the loading scene comes first.
    if (!wiring::LoadGameData(*this, error)) return false;
    wiring::LoadFirstScene(*this);
    KeyboardPlay::Create();
    started_ = true;
    return true;
}

void GameSession::Stop(const std::function<void()>& saved) {
    if (!started_) return;
    // Cleared before the teardown, so the destructor's call after an explicit Stop does nothing.
    started_ = false;
    // The app leaves: pause, then focus lost, so an unfinished game is saved.
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationFocus(false);
    // Runs while the engine and services are still up; the window session arms its close watchdog
    // here, after the save.
    if (saved) saved();
    engine::Engine::Shutdown();
    wiring::StopServices(*this);
    eventlog::EventLog::Close();
    wiring::CloseStores(*this);
    // Released last, so another game can't take the directory while this one still has its log or
    // stores open.
    lock_.Release();
}

}  // namespace app
