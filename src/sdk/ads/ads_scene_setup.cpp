/*
 * Builds the advertising components on one engine object in a fixed order and hands back the
 * manager, added last so that the adapters are already there when it arrives.
 */
#include "sdk/ads/ads_scene_setup.h"

#include "platform/engine/game_object.h"
#include "sdk/ads/ads_instance_iron_source.h"
#include "sdk/ads/ads_instance_max_lovin.h"
#include "sdk/ads/ads_manager.h"

namespace ads {

AdsManager* AdsSceneSetup::AddTo(engine::GameObject* kernelObject, const AdUnitIds& ids) {
    auto* admob = kernelObject->AddComponent<AdsInstanceAdmob>();
    admob->isDefault = true;
    admob->bannerId = ids.banner;
    admob->interstitialId = ids.interstitial;
    admob->videoId = ids.video;
    admob->openId = ids.open;
    admob->nativeBannerId = ids.nativeBanner;
    // These two get no unit ids here, just a cleared default flag.
    kernelObject->AddComponent<AdsInstanceMaxLovin>()->isDefault = false;
    kernelObject->AddComponent<AdsInstanceIronSource>()->isDefault = false;
    return kernelObject->AddComponent<AdsManager>();
}

}  // namespace ads
