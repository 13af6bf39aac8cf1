/*
 * Connects the "admob" settings section to the simulated ad network: one function has the section
 * parsed into a config, the other builds a network from a config and makes it the shared SDK.
 */
#include "platform/admob/admob_section.h"

#include "platform/admob/sim_ad_network.h"

namespace admob {

void RegisterAdmobSection(services::ServicesRegistry& registry, SimAdConfig* target) {
    // `target` is captured as a bare pointer, so it must stay alive for as long as the registry
    // can run this handler.
    registry.Register("admob", [target](const json::JsonValue& section, const services::SectionContext& context)
                                   -> std::optional<std::string> {
        std::string error;
        auto config = SimAdConfig::FromJson(section, &error, [&context](const std::string& w) { context.Warn(w); });
        if (!config) return error;
        *target = std::move(*config);
        return std::nullopt;
    });
}

std::shared_ptr<SimAdNetwork> InstallSimulatedNetwork(const SimAdConfig& config) {
    auto network = std::make_shared<SimAdNetwork>(config);
    MobileAds::SetInstance(network);
    return network;
}

}  // namespace admob
