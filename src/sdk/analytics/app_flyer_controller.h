#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/appsflyer/apps_flyer.h"
#include "platform/engine/routine.h"
#include "sdk/analytics/conversion_data_copy.h"
#include "sdk/kernel/base_service.h"

namespace Norva {

// The attribution service: starts the attribution SDK with the app's key,
// gives the installation a stable customer user id (shared with analytics
// and crash reporting), forwards named events, and copies the first
// conversion data of an installation into one analytics event.
class AppFlyerController : public kernel::BaseService, public appsflyer::IAppsFlyerConversionData {
public:
    // Set from the app's configuration, never from code; the key is never
    // logged.
    std::string devKey;     // 22 letters and digits
    std::string appID_GP;   // the app's store identifier
    std::string appID_IOS;  // other platforms; not used here
    std::string UWPAppID;
    bool isDebug = false;   // the SDK's debug logging

    static constexpr const char* kCustomerUserIdKey = "CustomerUserId";
    static constexpr const char* kConversionLoggedKey = "ConversionLogged";
    static constexpr const char* kConversionEvent = "af_conversion_data";

    using Parameter = ConversionDataCopy::Parameter;

    class Util {
    public:
        // Milliseconds since 1970 (UTC), "-", then 24 letters and digits.
        static std::string generateNorvaARMUserID();
    };

    // Registration with the kernel: customer id, debug flag, start of the SDK
    // and of its ad-revenue module, ready after 2 s, the user-id routine.
    void Register() override;
    void Initialize();
    void OnDestroy() override;

    // The installation's id: made once, then always the stored one.
    static std::string CustomerUserId();
    static void SetCustomerUserId(const std::string& id);
    // True once the first conversion data has been copied to analytics.
    static bool ConversionLogged();
    static void SetConversionLogged(bool logged);

    static void SendEvent(const std::string& eventName, const appsflyer::TextMap& values);
    static void SendEvent(const std::string& eventName);
    bool getConversionData() const { return true; }

    static int GetPrior(const std::string& key) { return ConversionDataCopy::GetPrior(key); }

    // Conversion-data callbacks of the SDK, on the main thread.
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

private:
    engine::Routine InitializeAfterDelay();
    engine::Routine SetUserIdWhenReady();
    engine::Routine CopyConversionWhenReady(std::string conversionData);
    static void PostConversion(const std::string& conversionData);
};

}  // namespace Norva
