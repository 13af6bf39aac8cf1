#pragma once
#include <cstdint>
#include <string>

#include "sdk/remote_config/remote_config_key.h"

namespace remote_config {

// Typed lookups of remote values. The fetched value is used only after a
// successful fetch of this run and only when it is not empty; otherwise the
// key's default entry answers, preferring its stored copy of an earlier
// fetch. Without a default entry: "", 0, 0.0 or false.
class RemoteConfigHelper {
public:
    static std::string GetValueString(RemoteConfigKey key, bool log);
    static std::string GetValueString(const std::string& key);
    static int64_t GetValueInt(RemoteConfigKey key);
    static int64_t GetValueInt(const std::string& key);
    static double GetValueDouble(RemoteConfigKey key);
    static double GetValueDouble(const std::string& key);
    static bool GetValueBoolean(RemoteConfigKey key);
    static bool GetValueBoolean(const std::string& key);
    // A fetched, non-empty value in the Fetched state.
    static bool HasKey(const std::string& key);
};

}  // namespace remote_config
