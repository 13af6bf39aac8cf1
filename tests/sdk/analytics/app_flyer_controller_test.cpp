/*
 * Checks the attribution controller: the customer id it makes and stores, the order in which it
 * starts the AppsFlyer SDK, and the copying of the first conversion data to analytics. Each test
 * starts a controller, hands it conversion JSON or lets a local service deliver it, and reads the
 * recorded events back. Copying waits until FirebaseReady is set and then three more seconds. A
 * stored ConversionLogged flag limits it to once per installation, so several tests rebuild the
 * controller to stand for a later run.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "analytics_test_support.h"
#include "platform/appsflyer/local_apps_flyer.h"
#include "platform/store/desktop/sqlite_settings_store.h"
#include "sdk/analytics/app_flyer_controller.h"
#include "support/temp_dir.h"

namespace {

using analyticstest::Filter;
using analyticstest::FindParam;
using analyticstest::LogHas;

// Thirty fields: 19 ranked 0, 8 ranked 1, 3 ranked 2.
const char* kThirtyFields = R"({"clickid":"c1","af_sub1":"s1","af_status":"Non-organic","match_type":"srn",
 "af_sub2":"s2","media_source":"ads","install_time":"2026-12-01","is_branded_link":"false","campaign":"w",
 "af_sub3":"s3","campaign_id":"42","iscache":"true","ts":"1765","adset":"a","af_sub4":"s4","adset_id":"7",
 "ad":"b1","ad_id":"9","af_click_lookback":"7d","channel":"ch","is_incentivized":"false","orig_cost":"0",
 "af_sub5":"s5","cost_cents_USD":"0","adgroup_id":"g","is_retargeting":"false","engmnt_source":"n",
 "af_siteid":"site","dma":"x","advertising_id":"ad-id"})";

class AttributionService : public analyticstest::AnalyticsTest {
protected:
    // The key and the app id are set before CheckRegister, which starts the SDK with them. Calling
    // it directly means a test need not wait a frame for the component to start by itself.
    Norva::AppFlyerController* Start() {
        auto* go = Obj("Kernel");
        auto* c = go->AddComponent<Norva::AppFlyerController>();
        c->devKey = "ABCDEFGHIJKLMNOPQRSTUV";
        c->appID_GP = "com.brava.blockpuzzle";
        c->CheckRegister();
        return c;
    }
    // Take hands over the events recorded so far and forgets them, so a second call sees only
    // newer ones. That is why an empty result later in a test means nothing further was posted.
    // Events of other kinds are consumed as well.
    std::vector<eventlog::Event> Conversions() {
        std::vector<eventlog::Event> out;
        for (const auto& e : Filter(Take(), "analytics")) {
            if (e.name == "af_conversion_data") out.push_back(e);
        }
        return out;
    }
};

TEST_F(AttributionService, CustomerUserIdIsMadeOnceAndKept) {
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("CustomerUserId"));
    const std::string id = Norva::AppFlyerController::CustomerUserId();
    // Thirteen digits of milliseconds, "-", 24 letters and digits.
    ASSERT_EQ(id.size(), 38u) << id;
    // The cast matters: isdigit and isalnum are undefined for a negative char, which a broken id
    // could contain.
    for (size_t i = 0; i < 13; ++i) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[i]))) << id;
    EXPECT_EQ(id[13], '-');
    for (size_t i = 14; i < id.size(); ++i) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(id[i]))) << id;
    // Milliseconds of today, not of some other epoch.
    const long long ms = std::stoll(id.substr(0, 13));
    // The bound is a moment in November 2023. A count of seconds would have only 10 digits, and a
    // clock counting from another start would miss the range.
    EXPECT_GT(ms, 1700000000000LL);
    EXPECT_EQ(engine::PlayerPrefs::GetString("CustomerUserId"), id);
    EXPECT_EQ(Norva::AppFlyerController::CustomerUserId(), id);
    // Two fresh ids differ even within one millisecond.
    EXPECT_NE(Norva::AppFlyerController::Util::generateNorvaARMUserID().substr(14),
              Norva::AppFlyerController::Util::generateNorvaARMUserID().substr(14));

    // The id was made before the controller existed. The SDK must be given that stored id, not a
    // fresh one.
    Start();
    const auto set = Filter(Take(), "", "customer_user_id");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].params[0].text, id);
}

TEST_F(AttributionService, StartsTheSdkAndIsReadyAfterTwoSeconds) {
    auto* c = Start();
    std::vector<std::string> steps;
    for (const auto& e : Take()) {
        if (e.service == "appsflyer") steps.push_back(e.name);
    }
    // The customer id has to be set before startSDK, or the first session would be reported
    // without it. Only events of the appsflyer service are compared, so other traffic during the
    // start does not disturb the order.
    EXPECT_EQ(steps, (std::vector<std::string>{"setCustomerUserId", "initSDK", "startSDK", "startAdRevenue"}));
    EXPECT_FALSE(c->Initialized());
    Seconds(1.9);
    EXPECT_FALSE(c->Initialized());
    Seconds(0.2);
    EXPECT_TRUE(c->Initialized());
    // The key is never logged in full.
    for (const auto& l : engine::Log::Drain()) EXPECT_EQ(l.text.find("ABCDEFGHIJKLMNOPQRSTUV"), std::string::npos);
}

TEST_F(AttributionService, UserIdsFollowTheFirstFetchByThreeSeconds) {
    Start();
    // Ten seconds without a successful fetch send no id at all. The three seconds therefore count
    // from the moment FirebaseReady turns true, not from Start: nothing at 2.9 s, both ids at 3.1
    // s.
    Seconds(10);
    EXPECT_TRUE(Filter(Take(), "analytics", "user_id").empty());
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    Seconds(2.9);
    EXPECT_TRUE(Filter(Take(), "analytics", "user_id").empty());
    Seconds(0.2);
    const auto all = Take();
    const auto analytics = Filter(all, "analytics", "user_id");
    const auto crash = Filter(all, "crash", "user_id");
    ASSERT_EQ(analytics.size(), 1u);
    ASSERT_EQ(crash.size(), 1u);
    EXPECT_EQ(analytics[0].params[0].text, Norva::AppFlyerController::CustomerUserId());
    EXPECT_EQ(crash[0].params[0].text, Norva::AppFlyerController::CustomerUserId());
}

TEST_F(AttributionService, FirstConversionIsCopiedOnceInRankOrder) {
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    auto* c = Start();
    c->onConversionDataSuccess(kThirtyFields);
    Seconds(2.9);
    EXPECT_TRUE(Conversions().empty());
    EXPECT_FALSE(Norva::AppFlyerController::ConversionLogged());
    Seconds(0.2);
    const auto posted = Conversions();
    ASSERT_EQ(posted.size(), 1u);
    // An event carries at most 25 parameters, so the thirty fields do not all fit. The 19 of rank
    // 0 take positions 0 to 18, and six of the eight of rank 1 take 19 to 24. The remaining two
    // and the three of rank 2 are dropped, clickid among them although it comes first in the JSON.
    ASSERT_EQ(posted[0].params.size(), 25u);
    EXPECT_EQ(posted[0].params[0].name, "af_status");
    EXPECT_EQ(posted[0].params[18].name, "advertising_id");  // last of rank 0
    EXPECT_EQ(posted[0].params[19].name, "af_sub1");
    EXPECT_EQ(posted[0].params[24].name, "af_click_lookback");
    EXPECT_EQ(FindParam(posted[0], "clickid"), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ConversionLogged"), 1);
    const auto lines = engine::Log::Drain();
    EXPECT_TRUE(LogHas(lines, "tavin first conversionData: "));
    EXPECT_TRUE(LogHas(lines, "tavin: FonConversionDataSuccess"));
    EXPECT_TRUE(LogHas(lines, "tavin: af_status=Non-organic,media_source=ads,"));

    // A second callback in this run posts nothing...
    c->onConversionDataSuccess(kThirtyFields);
    Seconds(5);
    EXPECT_TRUE(Conversions().empty());

    // ...nor in a later run of the same installation.
    engine::GameObject::Destroy(c->gameObject());
    Frames(1);
    appsflyer::AppsFlyer::SetInstance(nullptr);
    auto* again = Start();
    again->onConversionDataSuccess(kThirtyFields);
    Seconds(5);
    EXPECT_TRUE(Conversions().empty());
}

TEST_F(AttributionService, SettingsOnDiskCarryTheIdAndTheFlagToTheNextRun) {
    testsupport::TempDir dir;
    const std::string file = dir.File("settings.db");
    engine::PlayerPrefs::SetBackend(store::SqliteSettingsStore::Open(file));
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    auto* first = Start();
    const std::string id = Norva::AppFlyerController::CustomerUserId();
    first->onConversionDataSuccess(kThirtyFields);
    Seconds(3.1);
    EXPECT_EQ(Conversions().size(), 1u);

    // The next run: the store is opened again from its file.
    engine::GameObject::Destroy(first->gameObject());
    Frames(1);
    // The first store is released before the file is opened again, so the second run can know only
    // what reached the disk.
    engine::PlayerPrefs::SetBackend(nullptr);
    engine::PlayerPrefs::SetBackend(store::SqliteSettingsStore::Open(file));
    appsflyer::AppsFlyer::SetInstance(nullptr);
    auto* second = Start();
    EXPECT_EQ(Norva::AppFlyerController::CustomerUserId(), id);
    second->onConversionDataSuccess(kThirtyFields);
    Seconds(5);
    EXPECT_TRUE(Conversions().empty());
    // Lets go of the database before dir goes out of scope and removes the folder that holds it.
    engine::PlayerPrefs::SetBackend(nullptr);
}

TEST_F(AttributionService, LongValuesAreSkipped) {
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    auto* c = Start();
    // The two values sit on either side of the limit: 101 characters are dropped, 100 are kept.
    // The event is still posted with the field that is left.
    const std::string json = R"({"campaign":")" + std::string(101, 'x') + R"(","media_source":")" +
                             std::string(100, 'y') + R"("})";
    c->onConversionDataSuccess(json);
    Seconds(3.1);
    const auto posted = Conversions();
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_EQ(posted[0].params.size(), 1u);
    EXPECT_EQ(posted[0].params[0].name, "media_source");
}

TEST_F(AttributionService, DataThatIsNotAnObjectSetsTheFlagAndPostsNothing) {
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    auto* c = Start();
    // This is valid JSON but has no named fields to copy. The flag is set all the same, so such
    // data uses up the one attempt and a later run does not try again.
    c->onConversionDataSuccess("[1,2,3]");
    Seconds(3.1);
    EXPECT_TRUE(Conversions().empty());
    EXPECT_TRUE(Norva::AppFlyerController::ConversionLogged());
}

TEST_F(AttributionService, NothingIsCopiedInARunWithoutASuccessfulFetch) {
    auto* c = Start();
    // Both callbacks wait through the 20 s without a fetch. The flag stays unset meanwhile, so a
    // run that never gets ready leaves the copy to a later one.
    c->onConversionDataSuccess(kThirtyFields);
    c->onConversionDataSuccess(kThirtyFields);
    Seconds(20);
    EXPECT_TRUE(Conversions().empty());
    EXPECT_FALSE(Norva::AppFlyerController::ConversionLogged());
    // Two callbacks that waited together still post once.
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    Seconds(3.1);
    EXPECT_EQ(Conversions().size(), 1u);
}

TEST_F(AttributionService, ConversionFromTheLocalServiceEndToEnd) {
    appsflyer::LocalAppsFlyerConfig config;
    config.deliverConversion = true;
    config.conversionData = R"({"af_status":"Organic","af_sub1":null,"clickid":"c","is_first_launch":true})";
    config.conversionDelaySeconds = 0.5;
    // Set before Start, so the controller registers with this service and receives its conversion
    // data. The delivery after 0.5 s and the wait of 3 s end at 3.5 s, inside the 4 s below.
    appsflyer::AppsFlyer::SetInstance(std::make_shared<appsflyer::LocalAppsFlyer>(config));
    Start();
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    Seconds(4);
    const auto posted = Conversions();
    ASSERT_EQ(posted.size(), 1u);
    // Four fields go in and three come out, because the null af_sub1 is left out. The boolean
    // arrives as the text "true", and clickid moves behind is_first_launch because of its lower
    // rank.
    ASSERT_EQ(posted[0].params.size(), 3u);
    EXPECT_EQ(posted[0].params[0].name, "af_status");
    EXPECT_EQ(posted[0].params[1].name, "is_first_launch");
    EXPECT_EQ(posted[0].params[1].text, "true");
    EXPECT_EQ(posted[0].params[2].name, "clickid");
}

TEST_F(AttributionService, SendEventForwardsTextMaps) {
    Norva::AppFlyerController::SendEvent("LaunchApp");
    Norva::AppFlyerController::SendEvent("af_ad_view", {{"placement", "GameOver"}, {"af_adrev_ad_type", "x"}});
    // These events are recorded under the attribution service, apart from the analytics ones. The
    // call without a map gives an event with no parameters, not a skipped event.
    const auto af = Filter(Take(), "attribution");
    ASSERT_EQ(af.size(), 2u);
    EXPECT_EQ(af[0].name, "LaunchApp");
    EXPECT_TRUE(af[0].params.empty());
    EXPECT_EQ(af[1].params.size(), 2u);
}

TEST_F(AttributionService, SendEventWithAKeyTwiceStopsInEveryBuild) {
    // The threadsafe style runs the test program anew for the dying statement instead of only
    // forking it, since a fork copies just the calling thread and can hang on a lock held by
    // another.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Norva::AppFlyerController::SendEvent("af_ad_view", {{"placement", "GameOver"}, {"placement", "Home"}}),
                 "an attribution event was given the same key twice");
}

}  // namespace
