#pragma once
#include <string>
#include <utility>
#include <vector>

#include "sdk/kernel/ads_platform.h"

namespace engine {
class GameObject;
}

namespace Norva {

// Attribution helpers: the ad network behind an impression, cross promotion.
class NorvaTrackingHelper {
public:
    // The network that served an ad, from the mediation adapter's class name
    // (its last "."-separated part, lower-cased, scanned against the
    // mediation table in order), else from the platform. A platform outside
    // its enumeration is the caller's mistake: asserted in debug builds, ""
    // with one log line otherwise.
    static std::string GetNetworkName(const std::string& fullNetworkName, kernel::AdsPlatform platform);

    // The mediation table, in scan order.
    static const std::vector<std::pair<std::string, std::string>>& MediationTable();

    // Asks attribution to record the click on a promoted app and open its
    // store page.
    static void CrossAppPromotionClick(const std::string& appId, const std::string& campaign,
                                       const std::vector<std::pair<std::string, std::string>>& parameters,
                                       engine::GameObject* owner);
    static void CrossAppPromotionImpression(const std::string& promotedAppID, const std::string& campaign,
                                            const std::vector<std::pair<std::string, std::string>>& parameters);
};

}  // namespace Norva
