/*
 * Parses the script commands for ads, login and dev operations by their first word. NotSdk means
 * the word is none of these and the command is left untouched; Bad means the arguments are wrong,
 * and the reason then travels in `c.value`. The dev operations come from one table that both the
 * parser and its error messages read, so a new row reaches both.
 */
#include "app/scenario_sdk_commands.h"

namespace app {

const std::vector<DevOperation>& DevOperations() {
    // A null second entry marks an operation without an argument; otherwise the two strings are
    // the only words accepted after the name.
    static const std::vector<DevOperation> ops = {
        {"noads", "on", "off"},         {"native", "on", "off"},   {"banner", "show", "hide"},
        {"hide_native", nullptr, nullptr}, {"destroy_banner", nullptr, nullptr}, {"check_banner", nullptr, nullptr},
        {"start_banner", nullptr, nullptr}, {"not_show_banner", nullptr, nullptr}, {"clear_ads", nullptr, nullptr},
        {"test_ads", nullptr, nullptr},  {"fill_test_ids", nullptr, nullptr}, {"show_ids", nullptr, nullptr},
        {"inspector", nullptr, nullptr},
    };
    return ops;
}

std::string DevOperationNames() {
    std::string out;
    for (const DevOperation& op : DevOperations()) out += (out.empty() ? "" : ", ") + std::string(op.name);
    return out;
}

namespace {
SdkParse Bad(ScenarioCommand& c, const std::string& reason) {
    c.value = reason;
    return SdkParse::Bad;
}

SdkParse ParseDev(const std::vector<std::string>& w, ScenarioCommand& c) {
    c.kind = ScenarioCommand::Kind::Dev;
    if (w.size() < 2 || w.size() > 3) return Bad(c, "dev takes NAME [ARG]: " + DevOperationNames());
    for (const DevOperation& op : DevOperations()) {
        if (w[1] != op.name) continue;
        c.name = w[1];
        // The null test must come first, because comparing a string with a null pointer below
        // would be undefined. `dev noads on` passes, `dev noads` and `dev show_ids on` do not.
        if (!op.on) return w.size() == 2 ? SdkParse::Parsed : Bad(c, "dev " + c.name + " takes no argument");
        if (w.size() != 3 || (w[2] != op.on && w[2] != op.off))
            return Bad(c, "dev " + c.name + " takes " + op.on + " or " + op.off);
        c.value = w[2];
        return SdkParse::Parsed;
    }
    return Bad(c, "dev: no operation is called '" + w[1] + "' (" + DevOperationNames() + ")");
}
}  // namespace

SdkParse ParseSdkCommand(const std::vector<std::string>& w, ScenarioCommand& c) {
    // Without this, `w[0]` would not exist and `w.size() - 1` would wrap round to a huge count.
    if (w.empty()) return SdkParse::NotSdk;
    const std::string& cmd = w[0];
    const size_t n = w.size() - 1;
    if (cmd == "rewarded") {
        c.kind = ScenarioCommand::Kind::Rewarded;
        if (n != 1) return Bad(c, "rewarded takes a PLACEMENT name");
        c.name = w[1];
        return SdkParse::Parsed;
    }
    if (cmd == "ad") {
        if (n != 1 || (w[1] != "close" && w[1] != "click")) return Bad(c, "ad takes 'close' or 'click'");
        c.kind = w[1] == "close" ? ScenarioCommand::Kind::AdClose : ScenarioCommand::Kind::AdClick;
        return SdkParse::Parsed;
    }
    if (cmd == "login") {
        // The choice ends up in the kind, so `login cancel` stores no argument.
        if (n > 1 || (n == 1 && w[1] != "cancel")) return Bad(c, "login takes nothing or 'cancel'");
        c.kind = n == 0 ? ScenarioCommand::Kind::Login : ScenarioCommand::Kind::LoginCancel;
        return SdkParse::Parsed;
    }
    if (cmd == "logout") {
        c.kind = ScenarioCommand::Kind::Logout;
        return n == 0 ? SdkParse::Parsed : Bad(c, "logout takes no argument");
    }
    if (cmd == "dev") return ParseDev(w, c);
    return SdkParse::NotSdk;
}

}  // namespace app
