#pragma once
#include <string>

namespace remote_config {

// Remote keys of the data-asset overlays; the name is also the stored key of
// the local copy.
enum class RemoteConfigDatabaseKey { game_setting = 0, shop_database = 1, level_database = 2 };

inline std::string ToString(RemoteConfigDatabaseKey key) {
    switch (key) {
        case RemoteConfigDatabaseKey::game_setting: return "game_setting";
        case RemoteConfigDatabaseKey::shop_database: return "shop_database";
        case RemoteConfigDatabaseKey::level_database: return "level_database";
    }
    return "game_setting";
}

}  // namespace remote_config
