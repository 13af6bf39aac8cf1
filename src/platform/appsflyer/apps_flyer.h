#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace appsflyer {

// An AppsFlyer text map: keys in the order they were added.
using TextMap = std::vector<std::pair<std::string, std::string>>;

// The conversion-data callbacks; delivered on the main thread.
class IAppsFlyerConversionData {
public:
    virtual ~IAppsFlyerConversionData() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// The ad-revenue module's mediation networks (its own numbering).
enum class MediationNetwork { GoogleAdMob = 1, IronSource = 2, ApplovinMax = 3 };

// One paid impression for the ad-revenue module.
struct AdRevenueData {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::GoogleAdMob;
    std::string currencyIso4217Code;
    double eventRevenue = 0;
};

// The attribution SDK as the app uses it.
class IAppsFlyer {
public:
    virtual ~IAppsFlyer() = default;
    virtual void setCustomerUserId(const std::string& id) = 0;
    virtual void setIsDebug(bool debug) = 0;
    // The key is kept by the SDK and never written anywhere in full.
    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         IAppsFlyerConversionData* listener) = 0;
    virtual void startSDK() = 0;
    virtual void sendEvent(const std::string& eventName, const TextMap& values) = 0;
    virtual void startAdRevenue() = 0;
    virtual void logAdRevenue(const AdRevenueData& data, const TextMap& additionalParameters) = 0;
    virtual void attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                       const TextMap& parameters) = 0;
    virtual void recordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                              const TextMap& parameters) = 0;
    // A listener that goes away must say so: nothing is delivered to it later.
    virtual void removeListener(IAppsFlyerConversionData* listener) = 0;
    // The SDK's own log.
    virtual void AFLog(const std::string& method, const std::string& text) = 0;
};

// The SDK in use (a local one by default).
class AppsFlyer {
public:
    static IAppsFlyer& Instance();
    // nullptr restores a fresh default local SDK.
    static void SetInstance(std::shared_ptr<IAppsFlyer> sdk);
};

// "...abcd": the most a key may show of itself in a log or record.
std::string MaskKey(const std::string& key);

}  // namespace appsflyer
