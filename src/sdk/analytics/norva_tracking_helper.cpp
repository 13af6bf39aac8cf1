/*
 * Resolves which ad network served an ad and forwards cross-promotion clicks and impressions to
 * AppsFlyer. GetNetworkName first scans MediationTable for a key inside the adapter's class name,
 * and turns to the platform only when that name is empty or holds no key. The table is constant,
 * so no call affects a later one.
 */
#include "sdk/analytics/norva_tracking_helper.h"

#include <algorithm>
#include <cctype>

#include "platform/appsflyer/apps_flyer.h"
#include "platform/engine/log.h"
#include "platform/engine/wiring_assert.h"

namespace Norva {

// Keys must be lower case, because the name they are searched in is lowered first. Several keys
// may share one reported name, as "applovin" and "max" do. The table is a static local, so the
// returned reference stays valid between calls.
const std::vector<std::pair<std::string, std::string>>& NorvaTrackingHelper::MediationTable() {
    // Order matters: the first key contained in the name wins, so
    // "googleadmanager" is tried before "admob", and "google" comes last.
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"googleadmanager", "googleadmanager"}, {"admob", "admob"},         {"applovin", "applovinmax"},
        {"max", "applovinmax"},                 {"fyber", "fyber"},         {"appodeal", "appodeal"},
        {"inmobi", "inmobi"},                   {"vungle", "vungle"},       {"admost", "admost"},
        {"topon", "topon"},                     {"tradplus", "tradplus"},   {"chartboost", "chartboost"},
        {"facebook", "facebook"},               {"meta", "facebook"},       {"mintegral", "mintegral"},
        {"mtg", "mintegral"},                   {"ironsource", "ironsource"}, {"unity", "unity"},
        {"pangle", "pangle"},                   {"bytedance", "bytedance"}, {"bidmachine", "bidmachine"},
        {"liftoff", "liftoff"},                 {"mytarget", "mytarget"},   {"smaato", "smaato"},
        {"tapjoy", "tapjoy"},                   {"verve", "verve"},         {"yahoo", "yahoo"},
        {"yandex", "yandex"},                   {"google", "admob"},
    };
    return table;
}

std::string NorvaTrackingHelper::GetNetworkName(const std::string& fullNetworkName, kernel::AdsPlatform platform) {
    if (!fullNetworkName.empty()) {
        // Only the part after the last dot counts, so a word in the package path cannot match:
        // "com.unity.MaxAdapter" is cut to "maxadapter" and gives "applovinmax", not "unity". A
        // name ending in a dot leaves an empty part, and the platform decides.
        const size_t dot = fullNetworkName.rfind('.');
        std::string last = dot == std::string::npos ? fullNetworkName : fullNetworkName.substr(dot + 1);
        std::transform(last.begin(), last.end(), last.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& [key, name] : MediationTable()) {
            if (last.find(key) != std::string::npos) return name;
        }
    }
    // For googleadmob this gives "admob", the same text the table yields, while AdsPlatformName
    // keeps "googleadmob".
    switch (platform) {
        case kernel::AdsPlatform::applovinmax:
            return "applovinmax";
        case kernel::AdsPlatform::googleadmob:
            return "admob";
        case kernel::AdsPlatform::ironsource:
            return "ironsource";
    }
    BP_ASSERT(false, "a network name was asked for an AdsPlatform outside its enumeration");
}

void NorvaTrackingHelper::CrossAppPromotionClick(const std::string& appId, const std::string& campaign,
                                                 const std::vector<std::pair<std::string, std::string>>& parameters,
                                                 engine::GameObject* owner) {
    (void)owner;  // the SDK needs no scene object to open the store here
    appsflyer::AppsFlyer::Instance().attributeAndOpenStore(appId, campaign, parameters);
    // The text is fixed: it shows that the call was made, not which app was promoted or whether a
    // store opened.
    engine::Log::Info("AppsFlyer.attributeAndOpenStore(appId,campaign,parameters,go)");
}

void NorvaTrackingHelper::CrossAppPromotionImpression(
    const std::string& promotedAppID, const std::string& campaign,
    const std::vector<std::pair<std::string, std::string>>& parameters) {
    appsflyer::AppsFlyer::Instance().recordCrossPromoteImpression(promotedAppID, campaign, parameters);
}

}  // namespace Norva
