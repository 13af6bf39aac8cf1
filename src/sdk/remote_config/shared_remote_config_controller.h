#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "sdk/kernel/boolean_action.h"
#include "sdk/remote_config/config_fetch_status.h"
#include "sdk/remote_config/default_remote_database.h"
#include "platform/firebase/firebase_types.h"
#include "sdk/remote_config/int_by_level_collection_remote.h"
#include "sdk/remote_config/remote_config_default_by_key.h"
#include "sdk/remote_config/remote_config_default_by_string.h"
#include "sdk/remote_config/string_by_level_collection_remote.h"

namespace remote_config {

// The remote-config component: sets the defaults, fetches, activates, keeps
// the fetch status, raises the notifications and holds the level
// collections. One per run; lookups reach it through Instance().
class SharedRemoteConfigController : public engine::Component {
public:
    using DefaultsMap = firebase::DefaultsMap;

    static inline ConfigFetchStatus FetchStatus = ConfigFetchStatus::NotStarted;
    // Raised with true on the first successful fetch of the run, then cleared.
    static inline kernel::BooleanAction OnInitialized;
    // Raised with true at the end of every fetch completion.
    kernel::BooleanAction Ready;

    // Set in the scene.
    const DefaultRemoteDatabase* defaultRemoteDatabase = nullptr;
    std::vector<RemoteConfigDefaultByKey> defaultConfigs;
    std::vector<RemoteConfigDefaultByString> defaultConfigs2;

    // Rebuilt after each successful fetch; none before the first.
    std::optional<std::vector<IntByLevelCollectionRemote>> listIntCollection;
    std::optional<std::vector<StringByLevelCollectionRemote>> listStringCollection;

    ~SharedRemoteConfigController() override;
    void Awake() override;

    // The fetch status by name, for state dumps.
    static const char* fetchStatus() { return ToString(FetchStatus); }
    // The controller lookups use (the last one created), or nullptr.
    static SharedRemoteConfigController* Instance();
    // Back to the state of a fresh run: status, notification, instance.
    static void ResetStatics();

    // Own entries, then the shared asset's entries for keys not already
    // given, then the free-text entries (a Json entry without asset left
    // out). Built on first use and kept.
    const std::vector<const BaseRemoteConfigDefault*>& AllDefaultConfigs();
    const BaseRemoteConfigDefault* GetDefault(RemoteConfigKey key, bool log);
    const BaseRemoteConfigDefault* GetDefault(const std::string& key);

    // Defaults, then the first fetch.
    void InitRemoteConfig(const DefaultsMap* defaults);
    // Builds the defaults map and hands it over. False on a configuration
    // error (a duplicate key): nothing is handed over then.
    bool SetDefaults(const DefaultsMap* injectDict);
    void FetchData(bool first) { FetchDataAsync(first); }
    void FetchDataAsync(bool first);
    // The fetch's completion, on the main thread.
    void FetchComplete(const firebase::TaskResult& task);

    // Level collections.
    virtual void ResolveDataByLevel(const std::vector<RemoteConfigKey>& intKeys,
                                    const std::vector<RemoteConfigKey>& stringKeys);
    const IntByLevelCollectionRemote* GetIntCollectionByKey(RemoteConfigKey key) const;
    const StringByLevelCollectionRemote* GetStringCollectionByKey(RemoteConfigKey key) const;
    int GetValueByLevel(RemoteConfigKey collectionKey, int defaultValue) const;
    int GetValueByLevel(RemoteConfigKey collectionKey, int level, int defaultValue) const;
    std::string GetValueByLevel(RemoteConfigKey collectionKey, const std::string& defaultValue) const;
    std::string GetValueByLevel(RemoteConfigKey collectionKey, int level, const std::string& defaultValue) const;
    std::string GetValueByLevel(RemoteConfigKey collectionKey, const char* defaultValue) const {
        return GetValueByLevel(collectionKey, std::string(defaultValue));
    }
    std::string GetValueByLevel(RemoteConfigKey collectionKey, int level, const char* defaultValue) const {
        return GetValueByLevel(collectionKey, level, std::string(defaultValue));
    }

protected:
    // Platform completions may arrive after this component is gone.
    std::shared_ptr<bool> AliveToken() const { return alive_; }

private:
    std::optional<std::vector<const BaseRemoteConfigDefault*>> _allDefaultConfigs;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace remote_config
