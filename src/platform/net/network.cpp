/*
 * Keeps one process-wide network state in an atomic that starts as Wifi, and translates it to and
 * from text and to the engine's enum. The translations take the value as an argument and never
 * read the state.
 */
#include "platform/net/network.h"

#include <atomic>
#include <cctype>
#include <string>

namespace net {
namespace {
// A static local is built on first use, so code running during static initialisation can already
// call this.
std::atomic<Reachability>& State() {
    static std::atomic<Reachability> state{Reachability::Wifi};
    return state;
}
}  // namespace

Reachability Network::reachability() { return State().load(); }
void Network::SetReachability(Reachability r) { State().store(r); }

const char* Network::Name(Reachability r) {
    switch (r) {
        case Reachability::None: return "none";
        case Reachability::Wifi: return "wifi";
        case Reachability::Mobile: return "mobile";
    }
    return "none";
}

std::optional<Reachability> Network::Parse(std::string_view name) {
    std::string lower;
    // The cast matters: tolower on a negative char is undefined.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Comparing against Name keeps both directions in step: "WiFi" gives Wifi, while "wi-fi" or an
    // empty name gives nothing.
    for (Reachability r : {Reachability::None, Reachability::Wifi, Reachability::Mobile})
        if (lower == Name(r)) return r;
    return std::nullopt;
}

engine::NetworkReachability Network::ToEngine(Reachability r) {
    switch (r) {
        case Reachability::None: return engine::NetworkReachability::NotReachable;
        case Reachability::Wifi: return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        case Reachability::Mobile: return engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    return engine::NetworkReachability::NotReachable;
}

}  // namespace net
