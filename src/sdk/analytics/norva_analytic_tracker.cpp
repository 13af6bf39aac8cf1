/*
 * Reports one paid ad impression to analytics and to attribution. LogRevenue turns the ad type
 * into its name and calls the two halves in order. The analytics half does nothing until
 * FirebaseReady is true, while the attribution half runs regardless, so early impressions can
 * appear in attribution alone. Both halves get the ad network's name from the same helper, with
 * the same adapter and platform.
 */
#include "sdk/analytics/norva_analytic_tracker.h"

#include <cstdio>

#include "platform/appsflyer/apps_flyer.h"
#include "platform/engine/log.h"
#include "platform/engine/wiring_assert.h"
#include "sdk/analytics/norva_tracking_helper.h"
#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"
#include "sdk/remote_config/analytics_bridge.h"

namespace Norva {

namespace {

// The ad-revenue module's name for the mediation platform.
appsflyer::MediationNetwork MediationOf(kernel::AdsPlatform platform) {
    // Each AdsPlatform value needs its own case here, as there is no default network to report.
    switch (platform) {
        case kernel::AdsPlatform::applovinmax:
            return appsflyer::MediationNetwork::ApplovinMax;
        case kernel::AdsPlatform::googleadmob:
            return appsflyer::MediationNetwork::GoogleAdMob;
        case kernel::AdsPlatform::ironsource:
            return appsflyer::MediationNetwork::IronSource;
    }
    BP_ASSERT(false, "an ad revenue was logged with an AdsPlatform outside its enumeration");
}

// A single-precision value as it reads in a log line ("0.25").
std::string FloatText(float v) {
    // Keeps up to seven significant digits and drops trailing zeros; very small values switch to
    // exponent form, so 0.0000125 reads "1.25e-05". The longest such text fits well within 32
    // characters.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

}  // namespace

void NorvaAnalyticTracker::LogRevenue(kernel::AdsPlatform platform, const std::string& adapter, float revenue,
                                      const std::string& precision, kernel::AdTypeLog adType,
                                      const std::string& fb_instance_id, const std::string& placement,
                                      const std::string& currencyCode) {
    // Resolved once, so both reports carry the same text for the ad type.
    const std::string type = kernel::AdTypeLogName(adType);
    LogFirebaseRevenue(platform, adapter, revenue, precision, type, fb_instance_id, placement, currencyCode);
    LogAppsFlyerAdRevenue(platform, adapter, revenue, type, fb_instance_id, placement, currencyCode);
}

void NorvaAnalyticTracker::LogFirebaseRevenue(kernel::AdsPlatform platform, const std::string& adapter, float revenue,
                                              const std::string& precision, const std::string& adType,
                                              const std::string& fb_instance_id, const std::string& placement,
                                              const std::string& currencyCode) {
    // An impression that arrives before analytics is ready is dropped here, not kept for later.
    if (!FirebaseReady) return;
    // Micro-units are computed in single precision, as the paid value came.
    const float micros = revenue * 1000000.0f;
    // The amount goes out twice: a revenue of 0.25 gives valuemicros 250000 and value 0.25. Both
    // are sent as doubles, so micro-units are not rounded to a whole number. The adapter name is
    // not sent raw; ad_source holds the network name the helper derives from it.
    const std::vector<firebase::AnalyticsParameter> params = {
        {"valuemicros", static_cast<double>(micros)},
        {"value", static_cast<double>(revenue)},
        {"currency", currencyCode},
        {"precision", precision},
        {ToString(kernel::ParameterEnum::ad_format), adType},
        {ToString(kernel::ParameterEnum::fb_instance_id), fb_instance_id},
        {ToString(kernel::ParameterEnum::ad_placement), placement},
        {ToString(kernel::ParameterEnum::ad_source), NorvaTrackingHelper::GetNetworkName(adapter, platform)},
        {ToString(kernel::ParameterEnum::ad_platform), kernel::AdsPlatformName(platform)},
    };
    remote_config::AnalyticsBridge::LogEvent(ToString(kernel::EventNameEnum::paid_ad_impression), params);
}

void NorvaAnalyticTracker::LogAppsFlyerAdRevenue(kernel::AdsPlatform platform, const std::string& adapter,
                                                 float revenue, const std::string& adType,
                                                 const std::string& firebase_instance_id, const std::string& placement,
                                                 const std::string& currencyCode) {
    (void)firebase_instance_id;  // attribution keeps its own installation id
    // Written before the report is sent, and with the adapter name as received, which helps when
    // comparing it with the derived network name.
    engine::Log::Info("tavin logAdRevenue adapter:" + adapter + ",platform:" + kernel::AdsPlatformName(platform) +
                      ",revenue" + FloatText(revenue));
    appsflyer::AdRevenueData data;
    data.monetizationNetwork = NorvaTrackingHelper::GetNetworkName(adapter, platform);
    data.mediationNetwork = MediationOf(platform);
    // Sent in whole currency units, not the micro-units that analytics also gets.
    data.eventRevenue = static_cast<double>(revenue);
    data.currencyIso4217Code = currencyCode;
    // The quantity is fixed at 1 because each call stands for one impression. The ad type fills
    // both ad_type and ad_unit, and the placement fills both placement and segment, so those pairs
    // always match.
    appsflyer::AppsFlyer::Instance().logAdRevenue(data, {
                                                            {"af_quantity", "1"},
                                                            {"ad_type", adType},
                                                            {"ad_unit", adType},
                                                            {"placement", placement},
                                                            {"segment", placement},
                                                        });
}

}  // namespace Norva
