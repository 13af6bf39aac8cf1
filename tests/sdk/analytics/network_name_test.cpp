/*
 * Pins how an ad adapter's class name and an ad platform become a network name. The last
 * dot-separated part of the class name is scanned against an ordered table of keys, and the
 * platform decides when no key matches. The other tests fix the table's size and its ends, and the
 * stop on a platform value outside the enumeration.
 */
#include <gtest/gtest.h>

#include "sdk/analytics/norva_tracking_helper.h"

namespace {

// Shorter names for the table.
const kernel::AdsPlatform kMax = kernel::AdsPlatform::applovinmax;
const kernel::AdsPlatform kAdmob = kernel::AdsPlatform::googleadmob;
const kernel::AdsPlatform kIronSource = kernel::AdsPlatform::ironsource;

TEST(NetworkName, AdapterClassNameScannedInTableOrder) {
    struct Case {
        const char* adapter;
        kernel::AdsPlatform platform;
        const char* want;
    };
    // Matching ignores letter case, and a key can differ from the name it gives: the last part
    // MtgAdapter yields mintegral. A key also outranks the platform, so MaxAdapter yields
    // applovinmax even with the ironsource platform.
    const Case cases[] = {
        {"com.google.ads.mediation.facebook.FacebookAdapter", kAdmob, "facebook"},
        {"com.google.android.gms.ads.mediation.MetaAudienceNetworkAdapter", kAdmob, "facebook"},
        // Both "admob" and "google" are in the name: "admob" is scanned first.
        {"com.google.ads.mediation.admob.GoogleAdMobAdapter", kAdmob, "admob"},
        {"com.google.ads.mediation.GoogleAdManagerAdapter", kAdmob, "googleadmanager"},
        {"com.google.ads.mediation.applovin.AppLovinMediationAdapter", kAdmob, "applovinmax"},
        {"com.google.ads.mediation.MaxAdapter", kIronSource, "applovinmax"},
        {"com.google.ads.mediation.mintegral.MtgAdapter", kAdmob, "mintegral"},
        {"com.google.ads.mediation.unity.UnityAdapter", kAdmob, "unity"},
        {"com.google.ads.mediation.pangle.PangleMediationAdapter", kAdmob, "pangle"},
        {"com.google.ads.mediation.vungle.VungleInterstitialAdapter", kAdmob, "vungle"},
        // Only the last part counts: "mediation.ironsource" earlier does not.
        {"com.ironsource.adapters.Nothing", kAdmob, "admob"},
        // A bare name without dots is its own last part.
        {"YandexBanner", kMax, "yandex"},
        {"GoogleSomething", kMax, "admob"},
        // No key matches: the platform decides.
        {"com.example.ads.CustomEventAdapter", kMax, "applovinmax"},
        {"com.example.ads.CustomEventAdapter", kIronSource, "ironsource"},
        // Empty name: the platform decides.
        {"", kAdmob, "admob"},
        {"", kMax, "applovinmax"},
        {"", kIronSource, "ironsource"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Norva::NorvaTrackingHelper::GetNetworkName(c.adapter, c.platform), c.want) << c.adapter;
    }
}

TEST(NetworkName, TableKeepsItsScanOrder) {
    const auto& table = Norva::NorvaTrackingHelper::MediationTable();
    // Asserted, because the element accesses below need a filled table.
    ASSERT_EQ(table.size(), 29u);
    // The first match wins. GoogleAdManagerAdapter contains both googleadmanager and google, so
    // with google scanned first it would come out as admob.
    EXPECT_EQ(table.front().first, "googleadmanager");
    EXPECT_EQ(table[1].first, "admob");
    EXPECT_EQ(table.back(), (std::pair<std::string, std::string>{"google", "admob"}));
}

TEST(NetworkNameDeathTest, UnknownPlatformStopsInEveryBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty adapter name matches no key, which forces the lookup to consult the platform value
    // 7.
    EXPECT_DEATH(Norva::NorvaTrackingHelper::GetNetworkName("", static_cast<kernel::AdsPlatform>(7)),
                 "a network name was asked for an AdsPlatform outside its enumeration");
}

}  // namespace
