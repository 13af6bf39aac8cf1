#pragma once
#include <string>

#include "sdk/ads/ads_instance_placeholder.h"

namespace ads {

// Stands for the ironSource network without driving any SDK: every operation
// is empty or a constant. It is the active adapter when the remote choice of
// network is "iron_source", and then no ad of any kind is shown, since it
// never reports itself initialised to the manager.
class AdsInstanceIronSource : public AdsInstancePlaceholder {
public:
    static constexpr const char* kDefaultSdkKey = "93ab2e08c";
    // The stored setting that holds the application key, so the key is
    // configuration rather than code.
    static constexpr const char* kSdkKeySetting = "ironsource_sdk_key";

    // The application key (9 lower-case hexadecimal characters); read from
    // the setting when the adapter wakes. No operation uses it.
    std::string sdkKey = kDefaultSdkKey;

    void Awake() override;
    // A key of 9 lower-case hexadecimal characters.
    static bool IsValidSdkKey(const std::string& key);

    bool IsRemoteActive() override;
    std::string TypeName() const override { return "AdsInstanceIronSource"; }
};

}  // namespace ads
