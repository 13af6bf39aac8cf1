#include "sdk/remote_config/remote_config_helper.h"

#include "sdk/kernel/ui_debug_log.h"
#include "sdk/remote_config/remote_config_controller.h"

namespace remote_config {

namespace {

// RemoteHasValue alone would also accept a value after a failed fetch; the test for Fetched
// excludes that case.
bool UseRemote(const std::string& key) {
    return SharedRemoteConfigController::FetchStatus == ConfigFetchStatus::Fetched &&
           RemoteConfigController::RemoteHasValue(key);
}

const BaseRemoteConfigDefault* DefaultFor(RemoteConfigKey key, bool log) {
    auto* controller = SharedRemoteConfigController::Instance();
    if (!controller) {
        if (log) kernel::UIDebugLog::LogError("not found remote config " + ToString(key), kernel::LogType::Service);
        return nullptr;
    }
    return controller->GetDefault(key, log);
}

const BaseRemoteConfigDefault* DefaultFor(const std::string& key) {
    auto* controller = SharedRemoteConfigController::Instance();
    if (!controller) {
        kernel::UIDebugLog::LogError("not found remote config " + key, kernel::LogType::Service);
        return nullptr;
    }
    return controller->GetDefault(key);
}

}  // namespace

std::string RemoteConfigHelper::GetValueString(RemoteConfigKey key, bool log) {
    const std::string name = ToString(key);
    if (UseRemote(name)) return RemoteConfigController::GetValue(name).StringValue();
    const auto* entry = DefaultFor(key, log);
    return entry ? entry->GetDefaultString(true) : std::string();
}

std::string RemoteConfigHelper::GetValueString(const std::string& key) {
    if (UseRemote(key)) return RemoteConfigController::GetValue(key).StringValue();
    const auto* entry = DefaultFor(key);
    return entry ? entry->GetDefaultString(true) : std::string();
}

int64_t RemoteConfigHelper::GetValueInt(RemoteConfigKey key) {
    const std::string name = ToString(key);
    if (UseRemote(name)) return RemoteConfigController::GetValue(name).LongValue();
    const auto* entry = DefaultFor(key, true);
    // Without an entry the result is 0, which the caller cannot tell from a configured 0.
    return entry ? entry->GetDefaultInt(true) : 0;
}

int64_t RemoteConfigHelper::GetValueInt(const std::string& key) {
    if (UseRemote(key)) return RemoteConfigController::GetValue(key).LongValue();
    const auto* entry = DefaultFor(key);
    return entry ? entry->GetDefaultInt(true) : 0;
}

double RemoteConfigHelper::GetValueDouble(RemoteConfigKey key) {
    const std::string name = ToString(key);
    if (UseRemote(name)) return RemoteConfigController::GetValue(name).DoubleValue();
    const auto* entry = DefaultFor(key, true);
    return entry ? static_cast<double>(entry->GetDefaultFloat(true)) : 0.0;
}

double RemoteConfigHelper::GetValueDouble(const std::string& key) {
    if (UseRemote(key)) return RemoteConfigController::GetValue(key).DoubleValue();
    const auto* entry = DefaultFor(key);
    return entry ? static_cast<double>(entry->GetDefaultFloat(true)) : 0.0;
}

bool RemoteConfigHelper::GetValueBoolean(RemoteConfigKey key) {
    const std::string name = ToString(key);
    if (UseRemote(name)) return RemoteConfigController::GetValue(name).BooleanValue();
    const auto* entry = DefaultFor(key, true);
    return entry ? entry->GetDefaultBoolean(true) : false;
}

bool RemoteConfigHelper::GetValueBoolean(const std::string& key) {
    if (UseRemote(key)) return RemoteConfigController::GetValue(key).BooleanValue();
    const auto* entry = DefaultFor(key);
    return entry ? entry->GetDefaultBoolean(true) : false;
}

// Default entries do not count here: a key with only a default gives false, although the getters
// still answer for it.
bool RemoteConfigHelper::HasKey(const std::string& key) { return UseRemote(key); }

}  // namespace remote_config
