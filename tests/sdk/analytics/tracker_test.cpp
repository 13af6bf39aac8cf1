/*
 * Follows ad revenue and an ad click from the tracker to the event log and checks what each
 * receiver gets. Revenue goes out on two channels, analytics and attribution, and the static flag
 * FirebaseReady decides whether the analytics one takes part. Tests set that flag where they need
 * it, trigger a report, collect the log with Take and narrow it with Filter before comparing.
 */
#include <gtest/gtest.h>

#include "analytics_test_support.h"
#include "sdk/analytics/norva_analytic_tracker.h"
#include "sdk/analytics/norva_paid_ad_click.h"

namespace {

using analyticstest::Filter;
using analyticstest::FindParam;
using analyticstest::ParamNames;
using Names = std::vector<std::string>;

class Tracker : public analyticstest::AnalyticsTest {
protected:
    // Sends a fixed report in which just the amount varies, so expected texts such as fid-1,
    // Revive and USD come from here. The adapter's last part, FacebookMediationAdapter, gives the
    // ad source facebook.
    void Revenue(float value) {
        Norva::NorvaAnalyticTracker::LogRevenue(kernel::AdsPlatform::googleadmob,
                                                "com.google.ads.mediation.facebook.FacebookMediationAdapter", value,
                                                "PRECISE", kernel::AdTypeLog::rewarded_video, "fid-1", "Revive", "USD");
    }
};

TEST_F(Tracker, RevenueReachesAnalyticsInMicrosAndUnits) {
    // Has to be set before the report; with the flag still false the analytics list would be empty
    // and the size check below would stop the test.
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    Revenue(0.25f);
    const auto all = Take();
    const auto fb = Filter(all, "analytics");
    ASSERT_EQ(fb.size(), 1u);
    EXPECT_EQ(fb[0].name, "paid_ad_impression");
    // The names are compared as an ordered list, so a reordered parameter fails just as a missing
    // one does.
    EXPECT_EQ(ParamNames(fb[0]), (Names{"valuemicros", "value", "currency", "precision", "ad_format",
                                        "fb_instance_id", "ad_placement", "ad_source", "ad_platform"}));
    EXPECT_EQ(FindParam(fb[0], "valuemicros")->type, eventlog::Param::Type::Double);
    // 0.25 units times 1,000,000 is 250000 micros. The amount 0.25 has an exact binary form, so
    // float and double agree and plain equality is enough.
    EXPECT_EQ(FindParam(fb[0], "valuemicros")->doubleValue, 250000.0);
    EXPECT_EQ(FindParam(fb[0], "value")->doubleValue, 0.25);
    EXPECT_EQ(FindParam(fb[0], "currency")->text, "USD");
    EXPECT_EQ(FindParam(fb[0], "precision")->text, "PRECISE");
    EXPECT_EQ(FindParam(fb[0], "ad_format")->text, "rewarded_video");
    EXPECT_EQ(FindParam(fb[0], "fb_instance_id")->text, "fid-1");
    EXPECT_EQ(FindParam(fb[0], "ad_placement")->text, "Revive");
    EXPECT_EQ(FindParam(fb[0], "ad_source")->text, "facebook");
    EXPECT_EQ(FindParam(fb[0], "ad_platform")->text, "googleadmob");
}

TEST_F(Tracker, RevenueReachesAttributionThroughTheAdRevenueModule) {
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    Revenue(0.25f);
    const auto af = Filter(Take(), "attribution", "ad_revenue");
    ASSERT_EQ(af.size(), 1u);
    EXPECT_EQ(ParamNames(af[0]), (Names{"monetization_network", "mediation_network", "revenue", "currency",
                                        "af_quantity", "ad_type", "ad_unit", "placement", "segment"}));
    EXPECT_EQ(FindParam(af[0], "monetization_network")->text, "facebook");
    // The monetization network is derived from the adapter name, while the mediation network comes
    // from the platform and is sent as a number.
    EXPECT_EQ(FindParam(af[0], "mediation_network")->intValue, 1);  // Google AdMob
    EXPECT_EQ(FindParam(af[0], "revenue")->doubleValue, 0.25);
    EXPECT_EQ(FindParam(af[0], "af_quantity")->text, "1");
    // In this payload the ad format doubles as the ad unit, and the placement text doubles as the
    // segment.
    EXPECT_EQ(FindParam(af[0], "ad_unit")->text, "rewarded_video");
    EXPECT_EQ(FindParam(af[0], "segment")->text, "Revive");
    // The expected text has no separator between the word revenue and the amount, so the match
    // also depends on 0.25 being printed in this short form.
    EXPECT_TRUE(analyticstest::LogHas(engine::Log::Drain(),
                                      "tavin logAdRevenue adapter:com.google.ads.mediation.facebook."
                                      "FacebookMediationAdapter,platform:googleadmob,revenue0.25"));
}

// The flag is left as the fixture sets it up. Attribution does not wait for it, so its event goes
// out while the analytics list stays empty.
TEST_F(Tracker, BeforeTheFirstFetchOnlyAttributionGetsRevenue) {
    Revenue(0.5f);
    const auto all = Take();
    EXPECT_TRUE(Filter(all, "analytics").empty());
    EXPECT_EQ(Filter(all, "attribution", "ad_revenue").size(), 1u);
}

TEST_F(Tracker, MediationNetworkNumbers) {
    const std::pair<kernel::AdsPlatform, int> cases[] = {{kernel::AdsPlatform::applovinmax, 3},
                                                         {kernel::AdsPlatform::googleadmob, 1},
                                                         {kernel::AdsPlatform::ironsource, 2}};
    for (const auto& [platform, number] : cases) {
        Norva::NorvaAnalyticTracker::LogAppsFlyerAdRevenue(platform, "", 0.01f, "banner", "", "banner", "USD");
        // Taken inside the loop, because Take hands over what was logged since the previous call.
        // One call after the loop would mix the three platforms' events.
        const auto af = Filter(Take(), "attribution", "ad_revenue");
        ASSERT_EQ(af.size(), 1u);
        EXPECT_EQ(FindParam(af[0], "mediation_network")->intValue, number);
    }
}

TEST_F(Tracker, AdClickNamesTheFormat) {
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    Norva::NorvaPaidAdClick click;
    click.ad_format = kernel::AdTypeLog::app_open;
    click.ad_placement = "on_focus";
    click.fb_instance_id = "fid";
    click.Post(false);
    const auto fb = Filter(Take(), "analytics");
    ASSERT_EQ(fb.size(), 1u);
    EXPECT_EQ(fb[0].name, "paid_ad_click");
    // Three fields were filled in above, yet four parameters are sent: the connection type goes
    // along without the test setting it.
    EXPECT_EQ(ParamNames(fb[0]), (Names{"ad_format", "ad_placement", "fb_instance_id", "network_connect_type"}));
    EXPECT_EQ(FindParam(fb[0], "ad_format")->text, "app_open");
}

}  // namespace
