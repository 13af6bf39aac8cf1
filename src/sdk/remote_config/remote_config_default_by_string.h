#pragma once
#include <string>

#include "sdk/remote_config/base_remote_config_default.h"

namespace remote_config {

// A default entry for a remote key given as free text.
class RemoteConfigDefaultByString : public BaseRemoteConfigDefault {
public:
    std::string key;

    RemoteConfigDefaultByString() = default;
    RemoteConfigDefaultByString(std::string k, int v) : key(std::move(k)) { SetInt(v); }
    RemoteConfigDefaultByString(std::string k, float v) : key(std::move(k)) { SetFloat(v); }
    RemoteConfigDefaultByString(std::string k, std::string v) : key(std::move(k)) { SetText(std::move(v)); }
    // Keeps a literal such as "abc" from converting to bool, which C++ prefers to building a
    // std::string; null becomes empty text.
    RemoteConfigDefaultByString(std::string k, const char* v) : key(std::move(k)) { SetText(v ? v : ""); }
    RemoteConfigDefaultByString(std::string k, bool v) : key(std::move(k)) { SetBool(v); }

    std::string GetKey() const override { return key; }
};

}  // namespace remote_config
