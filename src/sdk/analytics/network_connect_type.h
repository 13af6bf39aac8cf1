#pragma once
#include <string>

#include "platform/engine/application.h"

namespace Norva {

// How the device reaches the network, sent with every event object as
// "network_connect_type".
enum class network_connect_type {
    none = 0,
    wifi = 1,
    mobile = 2,
    other = 3,
};

std::string ToString(network_connect_type value);

// Not reachable -> none, carrier data -> mobile, local area network -> wifi,
// anything else -> other.
network_connect_type ConnectTypeOf(engine::NetworkReachability reachability);
// The connection type of the device now.
network_connect_type CurrentConnectType();

}  // namespace Norva
