#pragma once
#include "platform/services/services_registry.h"

namespace services {

// The "network" section: {"reachability": "none" | "wifi" | "mobile"}
// (wifi when absent). Sets net::Network's state when the file is applied.
void RegisterNetworkSection(ServicesRegistry& registry);

}  // namespace services
