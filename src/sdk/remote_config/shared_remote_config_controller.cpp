#include "sdk/remote_config/shared_remote_config_controller.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/wiring_assert.h"
#include "platform/firebase/crashlytics_service.h"
#include "platform/firebase/firebase_app.h"
#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/ui_debug_log.h"
#include "sdk/remote_config/analytics_bridge.h"
#include "sdk/remote_config/fire_base_controller.h"
#include "sdk/remote_config/level_lookup.h"

namespace remote_config {

namespace {

SharedRemoteConfigController* gInstance = nullptr;

firebase::IRemoteConfigBackend& Backend() { return firebase::FirebaseApp::DefaultInstance().remoteConfig(); }

// The map is filled with emplace_back and would keep two entries for one key, so duplicates have
// to be looked for by hand.
bool HasKey(const firebase::DefaultsMap& map, const std::string& key) {
    return std::any_of(map.begin(), map.end(), [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

// The flag is shared with pending fetch callbacks, which hold their own reference to it; clearing
// it makes them return before they touch this object.
SharedRemoteConfigController::~SharedRemoteConfigController() {
    *alive_ = false;
    // A newer controller may have taken over the pointer, and destroying the older one must not
    // remove it.
    if (gInstance == this) gInstance = nullptr;
}

void SharedRemoteConfigController::Awake() { gInstance = this; }

SharedRemoteConfigController* SharedRemoteConfigController::Instance() { return gInstance; }

void SharedRemoteConfigController::ResetStatics() {
    FetchStatus = ConfigFetchStatus::NotStarted;
    OnInitialized = kernel::BooleanAction();
    gInstance = nullptr;
}

// The list holds addresses of elements in defaultConfigs, defaultConfigs2 and the shared database.
// After the first call those vectors must not grow, shrink or be reassigned: the pointers could
// dangle, and entries added later would not be in the list.
const std::vector<const BaseRemoteConfigDefault*>& SharedRemoteConfigController::AllDefaultConfigs() {
    if (_allDefaultConfigs) return *_allDefaultConfigs;
    std::vector<const BaseRemoteConfigDefault*> all;
    for (const auto& entry : defaultConfigs) all.push_back(&entry);
    if (defaultRemoteDatabase) {
        for (const auto& shared : defaultRemoteDatabase->defaultConfigs) {
            // The component's own entry wins over a shared one with the same key, which also keeps
            // that pair from tripping the duplicate check in SetDefaults.
            const bool own = std::any_of(defaultConfigs.begin(), defaultConfigs.end(),
                                         [&](const RemoteConfigDefaultByKey& e) { return e.key == shared.key; });
            if (!own) all.push_back(&shared);
        }
    }
    for (const auto& entry : defaultConfigs2) {
        if (entry.dataType == DataType::Json && !entry.jsonTextAsset) continue;
        all.push_back(&entry);
    }
    _allDefaultConfigs = std::move(all);
    return *_allDefaultConfigs;
}

const BaseRemoteConfigDefault* SharedRemoteConfigController::GetDefault(RemoteConfigKey key, bool log) {
    const std::string name = ToString(key);
    for (const auto* entry : AllDefaultConfigs())
        if (entry->GetKey() == name) return entry;
    if (log) kernel::UIDebugLog::LogError("not found remote config " + name, kernel::LogType::Service);
    return nullptr;
}

const BaseRemoteConfigDefault* SharedRemoteConfigController::GetDefault(const std::string& key) {
    for (const auto* entry : AllDefaultConfigs())
        if (entry->GetKey() == key) return entry;
    // A Json entry without asset is kept out of the merged list but can
    // still be found here.
    for (const auto& entry : defaultConfigs2)
        if (entry.key == key) return &entry;
    kernel::UIDebugLog::LogError("not found remote config " + key, kernel::LogType::Service);
    return nullptr;
}

void SharedRemoteConfigController::InitRemoteConfig(const DefaultsMap* defaults) {
    if (!SetDefaults(defaults)) return;  // a configuration error: no fetch
    FetchDataAsync(true);
}

bool SharedRemoteConfigController::SetDefaults(const DefaultsMap* injectDict) {
    // 1. The game's own defaults, or none.
    DefaultsMap map = injectDict ? *injectDict : DefaultsMap{};
    // 2. Every default entry by its type; a key given twice is a
    //    configuration error and nothing is handed over.
    for (const auto* entry : AllDefaultConfigs()) {
        const std::string key = entry->GetKey();
        if (HasKey(map, key)) {
            engine::Log::Error("duplicate key " + key);
            return false;
        }
        switch (entry->dataType) {
            case DataType::String: map.emplace_back(key, entry->defaultString); break;
            case DataType::Int: map.emplace_back(key, static_cast<int64_t>(entry->defaultInt)); break;
            case DataType::Float: map.emplace_back(key, static_cast<double>(entry->defaultFloat)); break;
            case DataType::Boolean: map.emplace_back(key, entry->defaultBoolean); break;
            case DataType::Json: map.emplace_back(key, entry->jsonTextAsset.value_or("")); break;
            default:
                BP_ASSERT(false, "a remote default was declared with a DataType outside its enumeration");
        }
    }
    // 3. Handed to the platform; it applies them in its own time.
    Backend().SetDefaultsAsync(map);
    return true;
}

void SharedRemoteConfigController::FetchDataAsync(bool first) {
    // A refetch leaves the status alone, so after an earlier success the lookups keep using
    // fetched values while the new request runs.
    if (first) FetchStatus = ConfigFetchStatus::Fetching;
    // Cache expiration zero: every request asks the server.
    Backend().FetchAsync(0, [this, alive = AliveToken()](firebase::TaskResult task) {
        // Tested before any member is used, since `this` may already be destroyed.
        if (!*alive) return;
        FetchComplete(task);
    });
}

void SharedRemoteConfigController::FetchComplete(const firebase::TaskResult& task) {
    // 1. The task's outcome sets the status.
    switch (task.status) {
        case firebase::TaskStatus::Canceled:
            engine::Log::Info("Fetch canceled.");
            break;
        case firebase::TaskStatus::Faulted:
            engine::Log::Info("Fetch encountered an error.");
            FetchStatus = ConfigFetchStatus::FetchedFail;
            break;
        case firebase::TaskStatus::Completed:
            engine::Log::Info("Fetch completed successfully!");
            FetchStatus = ConfigFetchStatus::Fetched;
            break;
    }

    // 2. By the platform's record of the last fetch.
    const firebase::ConfigInfo info = Backend().Info();
    switch (info.lastFetchStatus) {
        case firebase::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
        case firebase::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == firebase::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + firebase::FormatUtcTime(info.throttledEndTimeMs));
            else if (info.lastFetchFailureReason == firebase::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case firebase::LastFetchStatus::Success: {
            // Activation takes effect at once; its completion is not awaited.
            Backend().ActivateAsync();
            // OnInitialized belongs to the first success of the run only; a
            // handler added after it must never be called, not even by a
            // later refetch.
            const bool first = !FireBaseController::FireBaseRemoteReady;
            FireBaseController::FireBaseRemoteReady = true;  // and the tracker's FirebaseReady
            if (first) {
                OnInitialized.Invoke(true);
                OnInitialized.Destroy();
            }
            for (const auto* entry : AllDefaultConfigs()) entry->SavePlayerPref();
            engine::Log::Info("Remote data loaded and ready (last fetch time " +
                              firebase::FormatUtcTime(info.fetchTimeMs) + ").");
            if (defaultRemoteDatabase)
                ResolveDataByLevel(defaultRemoteDatabase->listIntCollectionKeys,
                                   defaultRemoteDatabase->listStringCollectionKeys);
            else
                ResolveDataByLevel({}, {});
            break;
        }
    }
    // 3. Every completion tells its listeners.
    Ready.Invoke(true);
    // 4. And reaches attribution and analytics.
    AnalyticsBridge::SendAppsFlyerEvent("LaunchApp", {});
    FireBaseController::LogEvent(kernel::EventNameEnum::app_loading);
}

// StringByLevelCollectionRemote::Load reads through RemoteConfigHelper, so the status must already
// be Fetched for fetched JSON to be used; this is why FetchComplete sets the status first.
void SharedRemoteConfigController::ResolveDataByLevel(const std::vector<RemoteConfigKey>& intKeys,
                                                      const std::vector<RemoteConfigKey>& stringKeys) {
    // A collection whose JSON cannot be read is reported and stays empty;
    // the others still load.
    auto report = [](RemoteConfigKey key, const std::string& reason) {
        const std::string message = "level collection " + ToString(key) + ": " + reason;
        firebase::Crashlytics::Instance().LogException("RemoteConfigCollectionError", message);
        engine::Log::Error(message);
    };
    listIntCollection.emplace();
    for (RemoteConfigKey key : intKeys) {
        IntByLevelCollectionRemote collection;
        collection.key = key;
        if (auto error = collection.Load()) report(key, *error);
        // Added even after a failed load: the key is then found, but without data, and
        // ValueForLevel returns the default.
        listIntCollection->push_back(std::move(collection));
    }
    listStringCollection.emplace();
    for (RemoteConfigKey key : stringKeys) {
        StringByLevelCollectionRemote collection;
        collection.key = key;
        if (auto error = collection.Load()) report(key, *error);
        listStringCollection->push_back(std::move(collection));
    }
}

// The pointer leads into the list, so it must not be kept across the next successful fetch, which
// rebuilds the list. nullptr means that nothing has been resolved yet or that the key was not
// among those resolved.
const IntByLevelCollectionRemote* SharedRemoteConfigController::GetIntCollectionByKey(RemoteConfigKey key) const {
    if (!listIntCollection) return nullptr;
    for (const auto& c : *listIntCollection)
        if (c.key == key) return &c;
    return nullptr;
}

const StringByLevelCollectionRemote* SharedRemoteConfigController::GetStringCollectionByKey(
    RemoteConfigKey key) const {
    if (!listStringCollection) return nullptr;
    for (const auto& c : *listStringCollection)
        if (c.key == key) return &c;
    return nullptr;
}

int SharedRemoteConfigController::GetValueByLevel(RemoteConfigKey collectionKey, int defaultValue) const {
    return GetValueByLevel(collectionKey, FireBaseController::UserPropertyLevel(), defaultValue);
}

// With thresholds 1, 5 and 10 holding 100, 200 and 300, level 7 gives 200 and level 0 the default.
// Thresholds must ascend: in the order 5, 1, a lookup for level 3 stops at 5 and does not reach
// the entry for 1.
int SharedRemoteConfigController::GetValueByLevel(RemoteConfigKey collectionKey, int level, int defaultValue) const {
    const auto* collection = GetIntCollectionByKey(collectionKey);
    if (!collection) return defaultValue;
    return ValueForLevel(collection->data, level, defaultValue);
}

std::string SharedRemoteConfigController::GetValueByLevel(RemoteConfigKey collectionKey,
                                                          const std::string& defaultValue) const {
    return GetValueByLevel(collectionKey, FireBaseController::UserPropertyLevel(), defaultValue);
}

std::string SharedRemoteConfigController::GetValueByLevel(RemoteConfigKey collectionKey, int level,
                                                          const std::string& defaultValue) const {
    const auto* collection = GetStringCollectionByKey(collectionKey);
    if (!collection) return defaultValue;
    return ValueForLevel(collection->data, level, defaultValue);
}

}  // namespace remote_config
