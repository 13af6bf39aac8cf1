/*
 * Carries the game's parameters both ways through one table, Record::Params(). Before a fetch the
 * table is walked to build the defaults, taking a stored copy where one exists; after it, the same
 * walk fills the static fields and rewrites the copies, and the running game is told last. Both
 * walks switch on the parameter's type, so field must point to the matching C++ type and a new
 * type needs a case in each.
 */
#include "game/fire_base_controller2.h"

#include "game/main_game_controller.h"
#include "platform/engine/application.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/saturating.h"
#include "sdk/remote_config/remote_config_controller.h"

namespace {

using Param = game::FireBaseController2::Param;
using ParamType = game::FireBaseController2::ParamType;

// 3000000000 becomes 2147483647 here instead of wrapping to a negative number.
int ClampToInt(int64_t v) { return engine::Saturating::Clamp<int>(v); }

}  // namespace

const remote_config::FireBaseController::DefaultsMap* FireBaseController2::defaultConfig() const {
    // Kept in a member because the caller gets a pointer; each call rebuilds the map behind
    // pointers given out earlier.
    defaults_ = InitRemoteConfig();
    return &defaults_;
}

remote_config::FireBaseController::DefaultsMap FireBaseController2::InitRemoteConfig() {
    DefaultsMap map;
    for (const Param& p : Record::Params()) {
        const std::string key(p.key);
        switch (p.type) {
            case ParamType::Bool: {
                // Without a stored copy a Bool starts from boolDefaultWithoutCopy, while the other
                // types start from the static field's present value.
                const std::string fallback(Record::StoredBoolText(p.boolDefaultWithoutCopy));
                const std::string text =
                    engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetString(key, fallback) : fallback;
                map.emplace_back(key, Record::StoredBoolValue(text));
                break;
            }
            case ParamType::Int: {
                const int64_t current = *std::get<int64_t*>(p.field);
                // A value clamped when it was stored comes back clamped, since only the int copy
                // is read.
                map.emplace_back(key, engine::PlayerPrefs::HasKey(key)
                                          ? static_cast<int64_t>(engine::PlayerPrefs::GetInt(key, ClampToInt(current)))
                                          : current);
                break;
            }
            case ParamType::Text: {
                const std::string& current = *std::get<std::string*>(p.field);
                map.emplace_back(key, engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetString(key, current)
                                                                        : current);
                break;
            }
            case ParamType::List:
                // GetRemoteConfigFromFireBase stores no copy of a list, so the default comes
                // straight from the static field.
                map.emplace_back(key, *std::get<std::string*>(p.field));
                break;
        }
    }
    return map;
}

void FireBaseController2::GetRemoteConfigFromFireBase() {
    for (const Param& p : Record::Params()) {
        const std::string key(p.key);
        const auto value = remote_config::RemoteConfigController::GetValue(key);
        switch (p.type) {
            case ParamType::Bool: {
                const bool b = value.BooleanValue();
                *std::get<bool*>(p.field) = b;
                engine::PlayerPrefs::SetString(key, std::string(Record::StoredBoolText(b)));
                break;
            }
            case ParamType::Int: {
                const int64_t v = value.LongValue();
                *std::get<int64_t*>(p.field) = v;
                // The stored copy is a 32-bit int; out-of-range values are clamped.
                engine::PlayerPrefs::SetInt(key, ClampToInt(v));
                break;
            }
            case ParamType::Text:
                *std::get<std::string*>(p.field) = value.StringValue();
                engine::PlayerPrefs::SetString(key, value.StringValue());
                break;
            case ParamType::List:
                *std::get<std::string*>(p.field) = value.StringValue();
                break;
        }
    }
}

void FireBaseController2::OnRemoteFetched() {
    remote_config::FireBaseController::OnRemoteFetched();
    // The fields must be filled before RemoteValuesRefreshed, which has the game take its values
    // from them.
    GetRemoteConfigFromFireBase();
    // A game under way plays by the new values from its next drop or deal.
    game::Brava_MainGameController::RemoteValuesRefreshed();
}

void FireBaseController2::InitializeFirebase() {
    remote_config::FireBaseController::InitializeFirebase();
    LogEvent(std::string("app_started"));
}

bool FireBaseController2::IsInternetConnection() {
    const auto r = engine::Application::internetReachability();
    // Mobile data and a local network both count as connected; any other answer gives false.
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}
