#include "sdk/remote_config/shared_remote_config_controller.h"

#include <algorithm>
#include <cassert>
#include <ctime>

#include "platform/engine/log.h"
#include "platform/firebase/crashlytics_service.h"
#include "sdk/analytics/analytics_bridge.h"
#include "sdk/analytics/event_name_enum.h"
#include "sdk/analytics/norva_analytic_tracker.h"
#include "sdk/kernel/ui_debug_log.h"
#include "sdk/remote_config/fire_base_controller.h"
#include "sdk/remote_config/level_lookup.h"

namespace {

SharedRemoteConfigController* gInstance = nullptr;

// Milliseconds since the epoch as "YYYY-MM-DD HH:MM:SS UTC".
std::string FormatTime(uint64_t epochMs) {
    const std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

}  // namespace

SharedRemoteConfigController::~SharedRemoteConfigController() {
    *alive_ = false;
    if (gInstance == this) gInstance = nullptr;
}

void SharedRemoteConfigController::Awake() { gInstance = this; }

SharedRemoteConfigController* SharedRemoteConfigController::Instance() { return gInstance; }

void SharedRemoteConfigController::ResetStatics() {
    FetchStatus = ConfigFetchStatus::NotStarted;
    OnInitialized = BooleanAction();
    gInstance = nullptr;
}

const std::vector<const BaseRemoteConfigDefault*>& SharedRemoteConfigController::AllDefaultConfigs() {
    if (_allDefaultConfigs) return *_allDefaultConfigs;
    std::vector<const BaseRemoteConfigDefault*> all;
    for (const auto& entry : defaultConfigs) all.push_back(&entry);
    if (defaultRemoteDatabase) {
        for (const auto& shared : defaultRemoteDatabase->defaultConfigs) {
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
    if (log) UIDebugLog::LogError("not found remote config " + name, LogType::Service);
    return nullptr;
}

const BaseRemoteConfigDefault* SharedRemoteConfigController::GetDefault(const std::string& key) {
    for (const auto* entry : AllDefaultConfigs())
        if (entry->GetKey() == key) return entry;
    // A Json entry without asset is kept out of the merged list but can
    // still be found here.
    for (const auto& entry : defaultConfigs2)
        if (entry.key == key) return &entry;
    UIDebugLog::LogError("not found remote config " + key, LogType::Service);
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
        if (map.count(key)) {
            engine::Log::Error("duplicate key " + key);
            return false;
        }
        switch (entry->dataType) {
            case DataType::String: map[key] = entry->defaultString; break;
            case DataType::Int: map[key] = static_cast<int64_t>(entry->defaultInt); break;
            case DataType::Float: map[key] = static_cast<double>(entry->defaultFloat); break;
            case DataType::Boolean: map[key] = entry->defaultBoolean; break;
            case DataType::Json: map[key] = entry->jsonTextAsset.value_or(""); break;
            default:
                assert(false && "DataType outside its enumeration");
                engine::Log::Error("remote default " + key + " has an unknown data type");
                return false;
        }
    }
    // 3. Handed to the platform; it applies them in its own time.
    rcplatform::FirebasePlatform::Get().SetDefaults(map);
    return true;
}

void SharedRemoteConfigController::FetchDataAsync(bool first) {
    if (first) FetchStatus = ConfigFetchStatus::Fetching;
    // Cache expiration zero: every request asks the server.
    rcplatform::FirebasePlatform::Get().FetchAsync(0, [this, alive = AliveToken()](const rcplatform::TaskResult& task) {
        if (!*alive) return;
        FetchComplete(task);
    });
}

void SharedRemoteConfigController::FetchComplete(const rcplatform::TaskResult& task) {
    // 1. The task's outcome sets the status.
    switch (task.status) {
        case rcplatform::TaskStatus::Canceled:
            engine::Log::Info("Fetch canceled.");
            break;
        case rcplatform::TaskStatus::Faulted:
            engine::Log::Info("Fetch encountered an error.");
            FetchStatus = ConfigFetchStatus::FetchedFail;
            break;
        case rcplatform::TaskStatus::Completed:
            engine::Log::Info("Fetch completed successfully!");
            FetchStatus = ConfigFetchStatus::Fetched;
            break;
    }

    // 3. and 4. What every completion ends with.
    auto finish = [this] {
        Ready.Invoke(true);
        AnalyticsBridge::SendAppsFlyerEvent("LaunchApp", {});
        FireBaseController::LogEvent(EventNameEnum::app_loading);
    };

    // 2. By the platform's record of the last fetch.
    const rcplatform::ConfigInfo info = rcplatform::FirebasePlatform::Get().Info();
    switch (info.lastFetchStatus) {
        case rcplatform::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
        case rcplatform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == rcplatform::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + FormatTime(info.throttledEndTime));
            else if (info.lastFetchFailureReason == rcplatform::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case rcplatform::LastFetchStatus::Success: {
            // The fetched values must be active before anyone reads them
            // (stored copies, overlays, the game's parameters one frame
            // after Ready), so the rest waits for the activation.
            const uint64_t fetchTime = info.fetchTime;
            rcplatform::FirebasePlatform::Get().ActivateAsync(
                [this, alive = AliveToken(), fetchTime, finish](bool) {
                    if (!*alive) return;
                    // OnInitialized belongs to the first success of the run
                    // only; a handler added after it must never be called,
                    // not even by a later refetch.
                    const bool first = !FireBaseController::FireBaseRemoteReady;
                    FireBaseController::FireBaseRemoteReady = true;
                    Norva::NorvaAnalyticTracker::FirebaseReady = true;
                    if (first) {
                        OnInitialized.Invoke(true);
                        OnInitialized.Destroy();
                    }
                    for (const auto* entry : AllDefaultConfigs()) entry->SavePlayerPref();
                    engine::Log::Info("Remote data loaded and ready (last fetch time " + FormatTime(fetchTime) +
                                      ").");
                    if (defaultRemoteDatabase)
                        ResolveDataByLevel(defaultRemoteDatabase->listIntCollectionKeys,
                                           defaultRemoteDatabase->listStringCollectionKeys);
                    else
                        ResolveDataByLevel({}, {});
                    finish();
                });
            return;
        }
    }
    finish();
}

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
