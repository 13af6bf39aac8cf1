// The page's own launch: settings in the page's storage, the piece table
// inside the module (the page reads no files), no attribution key shipped.
#include "app/platform_parts.h"

#include "app/game_session.h"
#include "game/rules/board_mask.h"
#include "game/rules/pattern_table_loader.h"
#include "game/rules/piece_library.h"
#include "platform/engine/player_prefs.h"
#include "platform/web/embedded_patterns.h"
#include "platform/web/web_settings_store.h"
#include "play/play_scene_builder.h"

namespace app {

std::string ResolveDataDir(const std::string&) { return {}; }

namespace platform_parts {

void OpenSettingsStore(GameSession& session) {
    // A scripted run in the page starts from nothing, as in a fresh data
    // directory; play keeps its settings in the page's storage.
    if (session.options().headless) {
        engine::PlayerPrefs::SetBackend(nullptr);
    } else {
        engine::PlayerPrefs::SetBackend(web::WebSettingsStore::Open());
    }
}

std::shared_ptr<const game::PieceLibrary> LoadPieceTable(const play::PlaySceneValues& play, std::string& why) {
    game::PatternTableLoad load = game::PatternTableLoader::Parse(web::EmbeddedPatterns(), "patterns.txt");
    if (!load.table) {
        why = load.error;
        return nullptr;
    }
    if (!game::BoardMask::Supports(play.numberRow, play.numberCol)) {
        why = "board size not supported";
        return nullptr;
    }
    return std::make_shared<const game::PieceLibrary>(std::move(*load.table), play.numberRow, play.numberCol);
}

bool AttributionKeyOptional() { return true; }

}  // namespace platform_parts
}  // namespace app
