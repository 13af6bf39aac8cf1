#pragma once
#include <string>

#include "sdk/ads/ads_instance_admob.h"

namespace engine {
class GameObject;
}

namespace ads {

class AdsManager;

// Ad unit ids of the five formats, the publisher account's configuration.
// The defaults are the network's published sample units, which serve test
// ads only.
struct AdUnitIds {
    std::string banner = AdsInstanceAdmob::TestBannerId;
    std::string interstitial = AdsInstanceAdmob::TestInterstitialId;
    std::string video = AdsInstanceAdmob::TestVideoId;
    std::string open = AdsInstanceAdmob::TestOpenId;
    std::string nativeBanner = AdsInstanceAdmob::TestNativeBannerId;
};

// What the scene puts on the SDK's object for advertising: three adapters,
// AdMob first and marked default, the two placeholder networks after it (not
// default), so the remote choice can name any of them; then the manager,
// which picks its active adapters among those on its object.
class AdsSceneSetup {
public:
    static AdsManager* AddTo(engine::GameObject* kernelObject, const AdUnitIds& ids = {});
};

}  // namespace ads
