/*
 * Registers the handler that turns the section's JSON into a reachability and hands it to
 * net::Network. The value is gathered in a local first, so a section refused halfway leaves the
 * network state as it was.
 */
#include "platform/services/network_section.h"

#include "platform/net/network.h"

namespace services {

void RegisterNetworkSection(ServicesRegistry& registry) {
    registry.Register("network", [](const json::JsonValue& section, const SectionContext& context) -> std::optional<std::string> {
        if (!section.IsObject()) return "must be an object";
        net::Reachability reachability = net::Reachability::Wifi;
        for (size_t i = 0; i < section.Size(); ++i) {
            const std::string& key = section.Keys()[i];
            const json::JsonValue& value = section.Items()[i];
            if (key == "reachability") {
                auto parsed = net::Network::Parse(value.AsString());
                if (!value.IsString() || !parsed) return "reachability must be \"none\", \"wifi\" or \"mobile\", not " + value.Dump();
                reachability = *parsed;
            } else {
                context.Warn("unknown setting \"" + key + "\" ignored");
            }
        }
        // Reached only when no member was refused; an empty object gets here too and sets Wifi.
        net::Network::SetReachability(reachability);
        return std::nullopt;
    });
}

}  // namespace services
