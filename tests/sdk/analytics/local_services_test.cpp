#include <gtest/gtest.h>

#include "analytics_test_support.h"
#include "platform/appsflyer/apps_flyer_section.h"
#include "platform/appsflyer/local_apps_flyer.h"
#include "platform/facebook/facebook_section.h"
#include "platform/facebook/local_facebook.h"
#include "platform/services/services_config.h"

namespace {

using analyticstest::Filter;
using analyticstest::FindParam;

// Applies a services file text with the attribution and login sections.
struct Sections {
    appsflyer::LocalAppsFlyerConfig af;
    facebook::LocalFacebookConfig fb;
    // Returns the parse error or the sections' own refusal; an empty result means the text was
    // accepted. The sections hold pointers to af and fb, so accepted values land in this struct.
    std::optional<services::ServicesError> Apply(const std::string& text) {
        services::ServicesRegistry registry;
        appsflyer::RegisterAppsFlyerSection(registry, &af);
        facebook::RegisterFacebookSection(registry, &fb);
        services::ServicesError error;
        auto config = services::ServicesConfig::Parse(text, "test.json", ".", &error);
        if (!config) return error;
        return registry.Apply(*config);
    }
};

// Collects conversion results. The two app-open callbacks are overridden with empty bodies because
// these tests do not look at them.
struct Listener : appsflyer::IAppsFlyerConversionData {
    std::vector<std::string> success, fail;
    void onConversionDataSuccess(const std::string& d) override { success.push_back(d); }
    void onConversionDataFail(const std::string& e) override { fail.push_back(e); }
    void onAppOpenAttribution(const std::string&) override {}
    void onAppOpenAttributionFailure(const std::string&) override {}
};

class LocalServices : public analyticstest::AnalyticsTest {};

TEST_F(LocalServices, AppsFlyerSectionReadsConversionDataAndKeys) {
    Sections s;
    auto error = s.Apply(R"({"appsflyer": {"dev_key": "abcdefghijklmnopqrstuv", "app_id": "com.brava.bp",
        "conversion_data": {"af_status": "Organic", "n": 3}, "conversion_delay_seconds": 1.5}})");
    ASSERT_FALSE(error) << error->ToString();
    EXPECT_EQ(s.af.devKey, "abcdefghijklmnopqrstuv");
    EXPECT_EQ(s.af.appId, "com.brava.bp");
    // The file has no switch for delivery: giving conversion_data turns it on.
    EXPECT_TRUE(s.af.deliverConversion);
    // An object is written back as compact text, without the spaces of the source. A plain string,
    // as in the next case, is kept as it stands even if it is not JSON.
    EXPECT_EQ(s.af.conversionData, R"({"af_status":"Organic","n":3})");
    EXPECT_EQ(s.af.conversionDelaySeconds, 1.5);

    Sections text;
    ASSERT_FALSE(text.Apply(R"({"appsflyer": {"conversion_data": "not json"}})"));
    EXPECT_EQ(text.af.conversionData, "not json");
}

TEST_F(LocalServices, BadSectionsAreRefusedAndLeaveDefaults) {
    const char* bad[] = {
        R"({"appsflyer": []})",
        R"({"appsflyer": {"conversion_delay_seconds": -1}})",
        R"({"appsflyer": {"dev_key": 12}})",
        R"({"facebook": {"login": "maybe"}})",
        R"({"facebook": {"init": true}})",
        R"({"facebook": {"login_delay_seconds": "soon"}})",
    };
    for (const char* text : bad) {
        // A fresh struct for each text, so the defaults checked below cannot come from an earlier
        // case.
        Sections s;
        EXPECT_TRUE(s.Apply(text).has_value()) << text;
        EXPECT_FALSE(s.af.deliverConversion);
        EXPECT_TRUE(s.fb.initSucceeds);
    }
    // The key's value never appears in a refusal.
    Sections s;
    auto error = s.Apply(R"({"appsflyer": {"dev_key": ["SECRETKEY"]}})");
    ASSERT_TRUE(error.has_value());
    // The key has the wrong type here, an array, and the error message must not quote it.
    EXPECT_EQ(error->ToString().find("SECRETKEY"), std::string::npos);
}

TEST_F(LocalServices, AppsFlyerDeliversConversionAfterItsDelayOnTheMainThread) {
    appsflyer::LocalAppsFlyerConfig config;
    config.deliverConversion = true;
    config.conversionData = R"({"af_status":"Organic"})";
    config.conversionDelaySeconds = 1.0;
    appsflyer::LocalAppsFlyer sdk(config);
    Listener listener;
    sdk.initSDK("", "", &listener);
    sdk.startSDK();
    EXPECT_TRUE(listener.success.empty());  // never inside the call
    Seconds(0.9);
    EXPECT_TRUE(listener.success.empty());
    // 0.9 + 0.2 = 1.1 s passes the one-second delay.
    Seconds(0.2);
    ASSERT_EQ(listener.success.size(), 1u);
    EXPECT_EQ(listener.success[0], config.conversionData);
    Seconds(2);
    // Two more seconds bring no second delivery: one start gives one result.
    EXPECT_EQ(listener.success.size(), 1u);
}

TEST_F(LocalServices, AppsFlyerForgetsARemovedListenerAndReportsFailures) {
    appsflyer::LocalAppsFlyerConfig config;
    config.deliverConversion = true;
    config.conversionDelaySeconds = 0;
    // Declared outside the block so that it outlives the SDK, which was given a plain pointer to
    // it.
    Listener gone;
    {
        appsflyer::LocalAppsFlyer sdk(config);
        sdk.initSDK("", "", &gone);
        sdk.startSDK();
        // Removed before a frame has run. Even with a delay of 0 the result is still pending here,
        // and it must then reach nobody.
        sdk.removeListener(&gone);
        Frames(3);
    }
    EXPECT_TRUE(gone.success.empty());

    // An error text takes precedence over delivery: deliverConversion is still true, yet only the
    // failure callback is called.
    config.conversionError = "network down";
    appsflyer::LocalAppsFlyer failing(config);
    Listener l;
    failing.initSDK("", "", &l);
    failing.startSDK();
    Frames(3);
    EXPECT_TRUE(l.success.empty());
    EXPECT_EQ(l.fail, (std::vector<std::string>{"network down"}));
}

TEST_F(LocalServices, AppsFlyerRecordsEventsWithoutTheKey) {
    appsflyer::LocalAppsFlyer sdk;
    sdk.initSDK("ABCDEFGHIJKLMNOPQR1234", "com.brava.bp", nullptr);
    sdk.sendEvent("LaunchApp", {{"a", "1"}});
    const auto all = Take();
    for (const auto& e : all) {
        EXPECT_EQ(e.service, "appsflyer");
        // Looks through all recorded parameters, not just those of the init event, for the first
        // ten letters of the key.
        for (const auto& p : e.params) EXPECT_EQ(p.text.find("ABCDEFGHIJ"), std::string::npos);
    }
    ASSERT_EQ(Filter(all, "attribution").size(), 1u);
    EXPECT_EQ(FindParam(Filter(all, "attribution")[0], "a")->text, "1");
    const auto init = Filter(all, "", "init");
    ASSERT_EQ(init.size(), 1u);
    // Only the last four characters are kept: a key ending in R1234 is recorded as ...1234.
    EXPECT_EQ(FindParam(init[0], "dev_key")->text, "...1234");
}

TEST_F(LocalServices, FacebookLoginCoversTheGameUntilItsOutcome) {
    facebook::LocalFacebookConfig config;
    config.initDelaySeconds = 0.1;
    config.loginDelaySeconds = 0.5;
    facebook::LocalFacebook sdk(config);
    int inits = 0;
    std::vector<bool> shown;
    // The second callback is told whether the game is visible: false when a login screen covers
    // it, true when it is back.
    sdk.Init([&] { ++inits; }, [&](bool gameShown) { shown.push_back(gameShown); });
    EXPECT_FALSE(sdk.IsInitialized());
    Seconds(0.2);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(inits, 1);

    std::optional<facebook::LoginResult> result;
    sdk.LogInWithReadPermissions({"public_profile"}, [&](const facebook::LoginResult& r) { result = r; });
    // The game is reported hidden within the login call itself, before time passes; only the
    // outcome is delayed.
    EXPECT_EQ(shown, (std::vector<bool>{false}));
    Seconds(0.3);
    EXPECT_FALSE(result.has_value());
    // 0.3 + 0.3 = 0.6 s passes the 0.5 s login delay.
    Seconds(0.3);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    ASSERT_TRUE(result->accessToken.has_value());
    EXPECT_EQ(result->accessToken->TokenString, config.token);
    EXPECT_TRUE(sdk.IsLoggedIn());
    // The token is handed over, never recorded.
    for (const auto& e : Take()) {
        for (const auto& p : e.params) EXPECT_NE(p.text, config.token);
    }

    sdk.LogOut();
    EXPECT_TRUE(sdk.IsLoggedIn());  // logout completes later
    // The config leaves the logout delay at its default, which must be no longer than this wait.
    Seconds(0.5);
    EXPECT_FALSE(sdk.IsLoggedIn());
}

TEST_F(LocalServices, FacebookCancelAndInitFailure) {
    facebook::LocalFacebookConfig config;
    config.login = facebook::LocalFacebookConfig::Login::Cancel;
    config.initSucceeds = false;
    facebook::LocalFacebook sdk(config);
    int inits = 0;
    sdk.Init([&] { ++inits; }, nullptr);
    Seconds(0.5);
    // The start callback also runs after a failed start, so a caller has to ask IsInitialized to
    // learn the outcome.
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(sdk.IsInitialized());

    std::optional<facebook::LoginResult> result;
    sdk.LogInWithReadPermissions({"public_profile"}, [&](const facebook::LoginResult& r) { result = r; });
    Seconds(1);
    ASSERT_TRUE(result.has_value());
    // A cancelled login still calls back with a result, marked as cancelled. It does so here even
    // though the start failed.
    EXPECT_TRUE(result->Cancelled);
    EXPECT_FALSE(sdk.IsLoggedIn());
}

}  // namespace
