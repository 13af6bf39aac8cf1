/*
 * Reads the stored application key when the adapter wakes, keeps it if it is well formed, and
 * answers whether the remote configuration names this network.
 */
#include "sdk/ads/ads_instance_iron_source.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "sdk/remote_config/remote_config_helper.h"

namespace ads {

void AdsInstanceIronSource::Awake() {
    // A missing setting keeps the default silently; one that is present but malformed also keeps
    // it, with an error logged.
    if (!engine::PlayerPrefs::HasKey(kSdkKeySetting)) return;
    const std::string stored = engine::PlayerPrefs::GetString(kSdkKeySetting, "");
    if (IsValidSdkKey(stored)) {
        sdkKey = stored;
    } else {
        // The key itself is not written out: it is a credential.
        engine::Log::Error("ironSource application key setting is not 9 lower-case hex characters; default kept");
    }
}

// The length is tested along with each character, and upper case fails: "93ab2e08c" passes,
// "93AB2E08C" does not.
bool AdsInstanceIronSource::IsValidSdkKey(const std::string& key) {
    return key.size() == 9 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool AdsInstanceIronSource::IsRemoteActive() {
    return remote_config::RemoteConfigHelper::GetValueString(remote_config::RemoteConfigKey::mediation_platform,
                                                             true) == "iron_source";
}

}  // namespace ads
