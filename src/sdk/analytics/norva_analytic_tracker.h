#pragma once
#include <string>

#include "sdk/kernel/ad_type_log.h"
#include "sdk/kernel/ads_platform.h"
#include "sdk/remote_config/fire_base_controller.h"

namespace Norva {

// Process-wide analytics state and the reporting of paid ad impressions to
// both analytics and attribution.
class NorvaAnalyticTracker {
public:
    // Placement of the last rewarded / interstitial ad shown (written by the
    // ads manager, read by the ad click and revenue events).
    static inline std::string RewardedLogName;
    static inline std::string InterstitialLogName;
    // False until the first successful remote-config fetch of this run;
    // event objects are sent only once it is true. The remote config owns
    // the fact; this is its name on the analytics side.
    static inline bool& FirebaseReady = remote_config::FireBaseController::FireBaseRemoteReady;

    // One paid impression: analytics first, then attribution.
    static void LogRevenue(kernel::AdsPlatform platform, const std::string& adapter, float revenue,
                           const std::string& precision, kernel::AdTypeLog adType, const std::string& fb_instance_id,
                           const std::string& placement, const std::string& currencyCode);
    // The analytics half: paid_ad_impression with its nine parameters, only
    // when FirebaseReady.
    static void LogFirebaseRevenue(kernel::AdsPlatform platform, const std::string& adapter, float revenue,
                                   const std::string& precision, const std::string& adType,
                                   const std::string& fb_instance_id, const std::string& placement,
                                   const std::string& currencyCode);
    // The attribution half, through the ad-revenue module.
    static void LogAppsFlyerAdRevenue(kernel::AdsPlatform platform, const std::string& adapter, float revenue,
                                      const std::string& adType, const std::string& firebase_instance_id,
                                      const std::string& placement, const std::string& currencyCode);
};

}  // namespace Norva
