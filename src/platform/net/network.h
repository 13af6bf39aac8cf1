#pragma once
#include <optional>
#include <string_view>

#include "platform/engine/application.h"

namespace net {

// How the device reaches the internet: not at all, over a local network, or
// over carrier data.
enum class Reachability { None, Wifi, Mobile };

// The simulated network state of the outside world. The services file sets
// it; the http client and the local services read it (with None every
// outside request fails as it would offline). Safe from any thread.
class Network {
public:
    static Reachability reachability();
    static void SetReachability(Reachability r);
    static bool online() { return reachability() != Reachability::None; }

    // "none", "wifi", "mobile".
    static const char* Name(Reachability r);
    // The name back (case-insensitive), or nothing.
    static std::optional<Reachability> Parse(std::string_view name);
    // The engine's view of the same state.
    static engine::NetworkReachability ToEngine(Reachability r);
};

}  // namespace net
