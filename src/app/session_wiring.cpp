#include "app/session_wiring.h"

#include "app/game_session.h"
#include "app/loading_scene.h"
#include "app/main_scene.h"
#include "app/scenes.h"
#include "play/play_scene_builder.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/sqlite_settings_store.h"

namespace app::wiring {

bool OpenStores(GameSession& session, std::string&) {
    // Never fails: a damaged or unwritable file leaves an empty or in-memory
    // store and one log line.
    if (session.dataDir().empty()) {
        engine::PlayerPrefs::SetBackend(nullptr);
        return true;
    }
    engine::PlayerPrefs::SetBackend(store::SqliteSettingsStore::Open(session.dataDir() + "/settings.db"));
    return true;
}

void CloseStores(GameSession&) { engine::PlayerPrefs::SetBackend(nullptr); }

bool StartServices(GameSession&, std::string&) { return true; }

void StopServices(GameSession&) {}

bool LoadGameData(GameSession&, std::string& error) {
    // A pattern table that breaks its rules stops the start, naming the problem.
    auto& play = MainValues().play;
    const std::string path = play.patternTablePath.empty() ? play::DefaultPatternTablePath() : play.patternTablePath;
    std::string why;
    play.library = play::LoadPieceLibrary(path, play.numberRow, play.numberCol, why);
    if (!play.library) {
        error = "the pattern table cannot be used: " + why;
        return false;
    }
    return true;
}

void LoadFirstScene(GameSession&) {
    RegisterScenes();
    engine::SceneManager::LoadScene(kLoadingSceneName);
}

}  // namespace app::wiring
