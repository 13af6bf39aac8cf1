/*
 * Turns the "facebook" section of the services file into LocalFacebookConfig values. The
 * registered handler passes a copy of the target to Apply, which checks and stores one member at a
 * time, and the copy replaces the target only if no problem text came back.
 */
#include "platform/facebook/facebook_section.h"

namespace facebook {

namespace {

// Returns the first problem found, or nullopt when the section is accepted. Members absent from
// the section keep the value `c` came with.
std::optional<std::string> Apply(const json::JsonValue& section, const services::SectionContext& context,
                                 LocalFacebookConfig& c) {
    if (!section.IsObject()) return "must be an object";
    for (size_t i = 0; i < section.Size(); ++i) {
        const std::string& key = section.Keys()[i];
        const json::JsonValue& value = section.Items()[i];
        if (key == "init") {
            const std::string v = value.AsString();
            if (v != "ok" && v != "fail") return "init must be \"ok\" or \"fail\", not " + value.Dump();
            c.initSucceeds = v == "ok";
        } else if (key == "login") {
            const std::string v = value.AsString();
            if (v == "success") c.login = LocalFacebookConfig::Login::Success;
            else if (v == "cancel") c.login = LocalFacebookConfig::Login::Cancel;
            else if (v == "error") c.login = LocalFacebookConfig::Login::Error;
            else return "login must be \"success\", \"cancel\" or \"error\", not " + value.Dump();
        } else if (key == "token" || key == "user_id") {
            // Unlike the other messages, this one leaves out the value, because it may be the
            // token.
            if (!value.IsString() || value.AsString().empty()) return key + " must be a non-empty text";
            (key == "token" ? c.token : c.userId) = value.AsString();
        } else if (key == "init_delay_seconds" || key == "login_delay_seconds" || key == "logout_delay_seconds") {
            if (!value.IsNumber() || value.AsDouble() < 0) {
                return key + " must be a number of at least 0, not " + value.Dump();
            }
            const double d = value.AsDouble();
            if (key == "init_delay_seconds") c.initDelaySeconds = d;
            else if (key == "login_delay_seconds") c.loginDelaySeconds = d;
            else c.logoutDelaySeconds = d;
        } else {
            // An unknown key is only a warning, so the rest of the section still applies.
            context.Warn("unknown setting \"" + key + "\" ignored");
        }
    }
    return std::nullopt;
}

}  // namespace

void RegisterFacebookSection(services::ServicesRegistry& registry, LocalFacebookConfig* target) {
    registry.Register("facebook", [target](const json::JsonValue& section, const services::SectionContext& context) {
        // Apply may fail halfway: with "init": "fail" followed by a bad "login", the copy has
        // already changed but the target keeps its old init setting.
        LocalFacebookConfig copy = *target;
        auto problem = Apply(section, context, copy);
        if (!problem) *target = std::move(copy);
        return problem;
    });
}

}  // namespace facebook
