/*
 * Turns one JSON section into a LocalAppsFlyerConfig. The registered handler copies the current
 * target, Apply checks the members and writes them into that copy one after another, and the copy
 * replaces the target when no problem text comes back. Members the section leaves out keep the
 * values the target already had.
 */
#include "platform/appsflyer/apps_flyer_section.h"

namespace appsflyer {

namespace {

std::optional<std::string> Apply(const json::JsonValue& section, const services::SectionContext& context,
                                 LocalAppsFlyerConfig& c) {
    if (!section.IsObject()) return "must be an object";
    for (size_t i = 0; i < section.Size(); ++i) {
        const std::string& key = section.Keys()[i];
        const json::JsonValue& value = section.Items()[i];
        if (key == "dev_key" || key == "app_id" || key == "conversion_error") {
            // The value itself stays out of the message: it may be a key.
            if (!value.IsString()) return key + " must be a text";
            if (key == "dev_key") c.devKey = value.AsString();
            if (key == "app_id") c.appId = value.AsString();
            if (key == "conversion_error") {
                c.conversionError = value.AsString();
                // Delivery stays on once it is set, so an empty error text does not undo
                // conversion_data, whichever of the two comes first.
                c.deliverConversion = c.deliverConversion || !c.conversionError.empty();
            }
        } else if (key == "conversion_data") {
            // A null counts as absent and switches nothing on, while an empty text does switch
            // delivery on.
            if (value.IsNull()) continue;
            c.deliverConversion = true;
            c.conversionData = value.IsString() ? value.AsString() : value.Dump();
        } else if (key == "conversion_delay_seconds") {
            if (!value.IsNumber() || value.AsDouble() < 0) {
                return "conversion_delay_seconds must be a number of at least 0, not " + value.Dump();
            }
            c.conversionDelaySeconds = value.AsDouble();
        } else {
            // An unknown member only warns, so the rest of the section still applies.
            context.Warn("unknown setting \"" + key + "\" ignored");
        }
    }
    return std::nullopt;
}

}  // namespace

void RegisterAppsFlyerSection(services::ServicesRegistry& registry, LocalAppsFlyerConfig* target) {
    registry.Register("appsflyer", [target](const json::JsonValue& section, const services::SectionContext& context) {
        // Settled on a copy so a bad section leaves nothing half-applied.
        LocalAppsFlyerConfig copy = *target;
        auto problem = Apply(section, context, copy);
        if (!problem) *target = std::move(copy);
        return problem;
    });
}

}  // namespace appsflyer
