// Event handling of the AdMob adapter shared by its slots, on the main
// thread: the parameters of its analytics events, clicks and paid
// impressions.
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/analytics/norva_analytic_tracker.h"
#include "sdk/analytics/norva_log_last_screen_view.h"
#include "sdk/analytics/norva_paid_ad_click.h"
#include "sdk/kernel/ads_platform.h"

namespace ads {

// The parameter is built even when `info` is null, with an empty string as its value, so the event
// keeps the same set of parameters whether or not response information came with the ad.
kernel::LogParameter AdsInstanceAdmob::Source(const Info& info) {
    return kernel::LogParameter(kernel::ParameterEnum::ad_source,
                                info ? info->mediationAdapterClassName : std::string());
}

kernel::LogParameter AdsInstanceAdmob::ResponseId(const Info& info) {
    return kernel::LogParameter("ad_response_id", info ? info->responseId : std::string());
}

void AdsInstanceAdmob::PostLastScreen() {
    Norva::NorvaLogLastScreenView view;
    view.Post(false);
}

// ---- Clicks and revenue ----

void AdsInstanceAdmob::HandleClicked(Slot slot) {
    Norva::NorvaPaidAdClick click;
    // Format and placement both follow from the slot. InterstitialLogName holds the placement of
    // the latest ShowInterstitial request, which AdsManager stores before its rules run, so a
    // refused request changes it too. App-open clicks carry the same name.
    switch (slot) {
        case Slot::Banner:
            click.ad_format = kernel::AdTypeLog::banner;
            click.ad_placement = "banner";
            break;
        case Slot::Native:
            click.ad_format = kernel::AdTypeLog::native;
            click.ad_placement = "banner";
            break;
        case Slot::Interstitial:
            click.ad_format = kernel::AdTypeLog::interstitial;
            click.ad_placement = Norva::NorvaAnalyticTracker::InterstitialLogName;
            break;
        case Slot::AppOpen:
            click.ad_format = kernel::AdTypeLog::app_open;
            click.ad_placement = Norva::NorvaAnalyticTracker::InterstitialLogName;
            break;
        case Slot::Rewarded:
            click.ad_format = kernel::AdTypeLog::rewarded_video;
            click.ad_placement = Norva::NorvaAnalyticTracker::RewardedLogName;
            break;
    }
    click.fb_instance_id = AdsAnalytics::FirebaseInstanceId();
    click.Post(false);
}

void AdsInstanceAdmob::HandlePaid(Slot slot, const admob::AdValue& value, Info info) {
    std::string placement;
    std::string adapter;
    // The type stays `undefined` and both strings stay empty unless a case below sets them; the
    // native case leaves the placement empty.
    kernel::AdTypeLog type = kernel::AdTypeLog::undefined;
    switch (slot) {
        case Slot::Banner:
            placement = "banner";
            adapter = bannerAdapter;
            type = kernel::AdTypeLog::banner;
            break;
        case Slot::Native:
            adapter = nativeBannerAdapter;
            type = kernel::AdTypeLog::native_banner;
            break;
        case Slot::Interstitial:
            placement = Norva::NorvaAnalyticTracker::InterstitialLogName;
            adapter = interstitialAdapter;
            type = kernel::AdTypeLog::interstitial;
            break;
        case Slot::AppOpen:
            placement = Norva::NorvaAnalyticTracker::InterstitialLogName;
            adapter = openAdsAdapter;
            type = kernel::AdTypeLog::app_open;
            break;
        case Slot::Rewarded:
            placement = Norva::NorvaAnalyticTracker::RewardedLogName;
            adapter = rewardedAdapter;
            type = kernel::AdTypeLog::rewarded_video;
            break;
    }
    Detail(kernel::AdTypeLogName(type) + " HandleAdPaidEvent event received ");
    // AdMob gives the value in millionths of the currency unit, so 1250000 micros become 1.25
    // here. The currency itself travels separately as `currencyCode`.
    const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
    Norva::NorvaAnalyticTracker::LogRevenue(kernel::AdsPlatform::googleadmob, adapter, revenue,
                                            admob::PrecisionTypeName(value.precision), type,
                                            AdsAnalytics::FirebaseInstanceId(), placement, value.currencyCode);
    // This event carries the undivided micros, 1250000 in the example above, while LogRevenue
    // receives 1.25, so the two figures differ by a factor of a million. An app-open impression is
    // also filed here as an interstitial, although LogRevenue was given `app_open`; the other
    // slots keep the same type in both reports.
    LogAdmob(
        "admob_ad_open_success", 10,
        {Source(info), kernel::LogParameter(kernel::ParameterEnum::ad_value, static_cast<float>(value.valueMicros)),
         ResponseId(info)},
        slot == Slot::AppOpen ? kernel::AdTypeLog::interstitial : type);
}

}  // namespace ads
