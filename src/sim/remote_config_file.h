#pragma once
#include <map>
#include <optional>
#include <string>

namespace sim {

struct RemoteConfigFile {
    std::optional<std::map<std::string, std::string>> values;  // key -> remote text
    std::string error;
};

// Reads a remote configuration file: one JSON object whose members are the
// remote keys. A string member is the remote text itself; numbers and
// booleans stand for their JSON text. Anything else is refused.
RemoteConfigFile LoadRemoteConfigFile(const std::string& path);

}  // namespace sim
