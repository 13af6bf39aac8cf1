#pragma once
#include <string>

#include "sdk/remote_config/base_remote_config_default.h"
#include "sdk/remote_config/remote_config_key.h"

namespace remote_config {

// A default entry for one of the SDK's known remote keys.
class RemoteConfigDefaultByKey : public BaseRemoteConfigDefault {
public:
    RemoteConfigKey key = RemoteConfigKey::start_level_show_interstitial;

    RemoteConfigDefaultByKey() = default;
    RemoteConfigDefaultByKey(RemoteConfigKey k, int v) : key(k) { SetInt(v); }
    RemoteConfigDefaultByKey(RemoteConfigKey k, std::string v) : key(k) { SetText(std::move(v)); }
    // Without this overload a string literal would convert to bool and pick the boolean
    // constructor; a null pointer becomes empty text.
    RemoteConfigDefaultByKey(RemoteConfigKey k, const char* v) : key(k) { SetText(v ? v : ""); }
    RemoteConfigDefaultByKey(RemoteConfigKey k, bool v) : key(k) { SetBool(v); }
    RemoteConfigDefaultByKey(RemoteConfigKey k, float v) : key(k) { SetFloat(v); }

    std::string GetKey() const override { return ToString(key); }
};

}  // namespace remote_config
