#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace sim {

struct RemoteConfigFile {
    std::optional<std::map<std::string, std::string>> values;  // key -> remote text
    std::string error;
};

// The game reads a remote-config file of at most this size; so does the simulator.
constexpr size_t kMaxRemoteConfigFileBytes = 1u << 20;

// Reads a remote configuration file: one JSON object whose members are the
// remote keys. A string member is the remote text itself; numbers and
// booleans stand for their JSON text. Anything else is refused, and so are
// devices, FIFOs, folders and files over the bound.
RemoteConfigFile LoadRemoteConfigFile(const std::string& path);

}  // namespace sim
