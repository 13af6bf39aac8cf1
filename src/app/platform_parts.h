#pragma once
#include <memory>
#include <string>

namespace game {
class PieceLibrary;
}
namespace play {
struct PlaySceneValues;
}

namespace app {
class GameSession;

// What a launch does its own way on each platform: app/desktop and app/web
// each define these (and ResolveDataDir of game_session.h), and each build
// links one of the two.
namespace platform_parts {
// The settings store of a launch without recorded settings to replay.
void OpenSettingsStore(GameSession& session);
// The piece table for the board `play` sets; nullptr and `why` when it
// cannot be used.
std::shared_ptr<const game::PieceLibrary> LoadPieceTable(const play::PlaySceneValues& play, std::string& why);
// Whether the attribution service may start without its developer key.
bool AttributionKeyOptional();
}  // namespace platform_parts
}  // namespace app
