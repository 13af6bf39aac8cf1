// fuzz-deps: bp_services
#include <cstdint>
#include <string_view>

#include "platform/admob/admob_section.h"
#include "platform/appsflyer/apps_flyer_section.h"
#include "platform/engine/log.h"
#include "platform/facebook/facebook_section.h"
#include "platform/firebase/local_firebase_settings.h"
#include "platform/services/network_section.h"
#include "platform/services/services_config.h"

// A services file as the command line hands it over, then every section to
// the reader the app registers for it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    services::ServicesError error;
    auto config = services::ServicesConfig::Parse(text, "fuzz.json", "/nonexistent-fuzz-dir", &error);
    if (!config) {
        // A refusal always says why.
        if (error.message.empty() || error.ToString().empty()) __builtin_trap();
        // With no parsed config there is nothing to apply, so a refused file ends the input here.
        return 0;
    }
    if (!config->root().IsObject()) __builtin_trap();
    // The registrations below receive the addresses of these locals, which stay alive until after
    // Apply has run. They are made anew for each input, so one input's settings cannot colour the
    // next.
    services::ServicesRegistry registry;
    firebase::LocalFirebaseSettings firebaseSettings;
    appsflyer::LocalAppsFlyerConfig appsFlyer;
    facebook::LocalFacebookConfig facebookConfig;
    admob::SimAdConfig admobConfig;
    services::RegisterNetworkSection(registry);
    firebase::RegisterFirebaseSection(registry, &firebaseSettings);
    appsflyer::RegisterAppsFlyerSection(registry, &appsFlyer);
    facebook::RegisterFacebookSection(registry, &facebookConfig);
    admob::RegisterAdmobSection(registry, &admobConfig);
    // Apply returns a value only when it refuses, and a refusal is a normal outcome here; what
    // must not happen is one without a message.
    if (auto refused = registry.Apply(*config)) {
        if (refused->message.empty()) __builtin_trap();
    }
    // Many inputs run in one process, so the log is emptied after each applied config.
    engine::Log::Drain();
    return 0;
}
