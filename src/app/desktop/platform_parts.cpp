// The desktop's own launch: settings in a SQLite file in the data
// directory, the piece table read from its file.
#include "app/platform_parts.h"

#include "app/game_session.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/store/desktop/data_directory.h"
#include "platform/store/desktop/sqlite_settings_store.h"
#include "play/play_scene_builder.h"

namespace app {

// A failure is logged and becomes an empty string instead of stopping the launch.
// GameSession::Start then takes no lock and opens the event log with an empty path, and
// OpenSettingsStore sets a null backend.
std::string ResolveDataDir(const std::string& override) {
    std::string error;
    if (auto dir = store::DataDirectory::Resolve(override, &error)) return dir->string();
    engine::Log::Error("data directory: " + error + "; settings stay in memory");
    return {};
}

namespace platform_parts {

void OpenSettingsStore(GameSession& session) {
    if (session.dataDir().empty()) {
        engine::PlayerPrefs::SetBackend(nullptr);
        return;
    }
    engine::PlayerPrefs::SetBackend(store::SqliteSettingsStore::Open(session.dataDir() + "/settings.db"));
}

// An empty patternTablePath selects the default table. The path goes to the loader with numberRow
// and numberCol from the same play values, and `why` is handed straight through to it.
std::shared_ptr<const game::PieceLibrary> LoadPieceTable(const play::PlaySceneValues& play, std::string& why) {
    const std::string path = play.patternTablePath.empty() ? play::DefaultPatternTablePath() : play.patternTablePath;
    return play::LoadPieceLibrary(path, play.numberRow, play.numberCol, why);
}

bool AttributionKeyOptional() { return false; }

}  // namespace platform_parts
}  // namespace app
