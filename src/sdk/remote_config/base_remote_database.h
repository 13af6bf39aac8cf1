#pragma once
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "platform/json/json_value.h"
#include "sdk/kernel/base_remote_database_script.h"
#include "sdk/kernel/player_pref_string.h"
#include "sdk/remote_config/fire_base_controller.h"
#include "sdk/remote_config/remote_config_controller.h"
#include "sdk/remote_config/remote_config_database_key.h"

namespace remote_config {

// The remote overlay of a data asset of type T: the remote JSON under
// `remoteKey` applied over a copy of the registered asset, with a local copy
// of the last JSON so a start without a fetch still uses it.
template <class T>
class BaseRemoteDatabase : public kernel::BaseRemoteDatabaseScript {
public:
    std::unique_ptr<T> RemoteDatabase;
    RemoteConfigDatabaseKey remoteKey = RemoteConfigDatabaseKey::game_setting;

    std::type_index GetDatabaseType() const override { return typeid(T); }
    kernel::DataAsset* GetDatabase() const override { return RemoteDatabase.get(); }
    void Clear() override { LocalCopy().Clear(); }

    void Register(kernel::DataAsset* origin) override {
        // Only an asset of exactly T can be overlaid.
        if (origin && std::type_index(typeid(*origin)) == std::type_index(typeid(T)))
            _originDatabase = static_cast<T*>(origin);
    }

    void LoadRemote() override {
        const std::string name = ToString(remoteKey);
        // 1. Remote config not ready: the local copy of an earlier run, if any.
        if (!FireBaseController::FireBaseRemoteReady) {
            if (LocalCopy().Exist()) ResolveDatabase();
            else RemoteDatabase.reset();
            return;
        }
        // 2. A remote value: keep it when it changed, then make sure the
        //    overlay exists.
        if (RemoteConfigController::RemoteHasValue(name)) {
            const std::string text = RemoteConfigController::GetValue(name).StringValue();
            if (text != LocalCopy().Value()) {
                LocalCopy().SetValue(text);
                ResolveDatabase();
            }
            if (!RemoteDatabase) ResolveDatabase();
            return;
        }
        // 3. No remote value: no overlay.
        Clear();
        RemoteDatabase.reset();
    }

    T* originDatabase() const { return _originDatabase; }

protected:
    void ResolveDatabase() {
        if (!LocalCopy().Exist()) {
            RemoteDatabase.reset();
            return;
        }
        // A copy of the source with the stored JSON over it. Trouble here
        // leaves whatever was assigned so far; the game then reads the
        // source asset or a partly filled copy.
        if (!_originDatabase) return;
        std::unique_ptr<kernel::DataAsset> copy = _originDatabase->Clone();
        T* typed = dynamic_cast<T*>(copy.get());
        if (!typed) return;
        copy.release();
        RemoteDatabase.reset(typed);
        const auto parsed = json::JsonValue::Parse(LocalCopy().Value());
        if (!parsed || !parsed->IsObject()) return;
        RemoteDatabase->ApplyJson(*parsed);
    }

    kernel::PlayerPrefString& LocalCopy() {
        if (!_playerPrefString) _playerPrefString.emplace(ToString(remoteKey), "");
        return *_playerPrefString;
    }

private:
    std::optional<kernel::PlayerPrefString> _playerPrefString;
    T* _originDatabase = nullptr;
};

}  // namespace remote_config
