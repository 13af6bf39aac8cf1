#pragma once
#include <memory>

#include "platform/admob/sim_ad_config.h"
#include "platform/services/services_registry.h"

namespace admob {

// Registers the services file's "admob" section: it settles the simulated
// network's behaviour into `target` (left untouched when the section is
// malformed, which stops the start with the section's message).
void RegisterAdmobSection(services::ServicesRegistry& registry, SimAdConfig* target);

// Makes a simulated network with `config` the SDK in use, and returns it.
std::shared_ptr<class SimAdNetwork> InstallSimulatedNetwork(const SimAdConfig& config);

}  // namespace admob
