#pragma once
#include <string>

#include "sdk/ads/ads_instance_placeholder.h"

namespace ads {

// Stands for the AppLovin MAX network without driving any SDK: every
// operation is empty or a constant, so a scene may carry it and the remote
// configuration may name it without any network work. It never reports
// itself initialised to the manager.
class AdsInstanceMaxLovin : public AdsInstancePlaceholder {
public:
    // Ad unit ids per format and mobile platform, set in the scene.
    std::string bannerId, bannerId_ios, interstitialId, interstitialId_ios, videoId, videoId_ios, openId, openId_ios,
        nativeBannerId, nativeBannerId_ios;

    std::string TypeName() const override { return "AdsInstanceMaxLovin"; }
};

}  // namespace ads
