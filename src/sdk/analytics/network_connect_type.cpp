/*
 * Translates the engine's reachability value into a connection type, and that type into text
 * through a table of names.
 */
#include "sdk/analytics/network_connect_type.h"

#include "sdk/kernel/enum_names.h"

namespace Norva {

namespace {
// Indexed by the enumerator's number, so the order must follow the enum: wifi is 1 and reads entry
// 1.
const char* const kConnectNames[] = {"none", "wifi", "mobile", "other"};
}  // namespace

std::string ToString(network_connect_type value) {
    return kernel::analytics_detail::NameAt(kConnectNames, static_cast<int>(value));
}

network_connect_type ConnectTypeOf(engine::NetworkReachability reachability) {
    switch (reachability) {
        case engine::NetworkReachability::NotReachable: return network_connect_type::none;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return network_connect_type::mobile;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return network_connect_type::wifi;
    }
    // Reached only by a reachability value that has no case above.
    return network_connect_type::other;
}

network_connect_type CurrentConnectType() {
    return ConnectTypeOf(engine::Application::internetReachability());
}

}  // namespace Norva
