/*
 * Drives the simulated AdMob network from its settings up to the whole ads stack. The first tests
 * parse the settings and check that errors name the member at fault. The next ones call the
 * network directly: a load answers after its delay with an ad or an error, and a shown ad then
 * reports through the callbacks in its events. The last ones boot the ads manager on top of the
 * network and follow the focus changes that an ad causes. Time moves by Seconds and Frames, so the
 * waits are chosen to fall just before or just after a configured delay.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>

#include "platform/admob/admob_section.h"
#include "platform/admob/sim_ad_network.h"
#include "platform/admob/sim_ad_overlay.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/render.h"
#include "platform/engine/tap_targets.h"
#include "platform/net/network.h"
#include "platform/services/services_config.h"
#include "sdk/ads/ads_fixture.h"

namespace {

using admob::SimAdConfig;
using admob::SimFormat;

// A parse failure is recorded without ending the test, and the caller gets a default value to go
// on with. That keeps the helper usable inside an expression.
json::JsonValue Json(const std::string& text) {
    auto v = json::JsonValue::Parse(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v ? *v : json::JsonValue();
}

TEST(SimAdConfigTest, ReadsEveryMember) {
    std::string error;
    // The outcomes list mixes three spellings: "fill" gives an ad, a number is the error code of a
    // failed load, and "no_fill" is short for code 3. A bare 0 is therefore a failure with code 0,
    // not a fill, which is what the fourth entry pins down.
    auto c = SimAdConfig::FromJson(Json(R"({"init_delay": 0.2, "ad_duration": 4, "reward_after": 1,
        "currency": "EUR", "adapter": "com.example.FooAdapter", "seed": 9,
        "formats": {"interstitial": {"load_delay": 2, "fill_rate": 0.5, "outcomes": ["fill", 3, "no_fill", 0],
                                     "value_micros": 2500, "precision": "precise", "show_fail_rate": 0.1}}})"),
                                   &error);
    ASSERT_TRUE(c) << error;
    EXPECT_DOUBLE_EQ(c->initDelaySeconds, 0.2);
    EXPECT_DOUBLE_EQ(c->adDurationSeconds, 4);
    EXPECT_EQ(c->currency, "EUR");
    EXPECT_EQ(c->adapterClassName, "com.example.FooAdapter");
    const auto& f = c->Of(SimFormat::Interstitial);
    EXPECT_DOUBLE_EQ(f.loadDelaySeconds, 2);
    EXPECT_DOUBLE_EQ(f.fillRate, 0.5);
    ASSERT_EQ(f.outcomes.size(), 4u);
    EXPECT_TRUE(f.outcomes[0].fill);
    EXPECT_FALSE(f.outcomes[1].fill);
    EXPECT_EQ(f.outcomes[1].errorCode, 3);
    EXPECT_EQ(f.outcomes[2].errorCode, 3);
    EXPECT_EQ(f.outcomes[3].errorCode, 0);
    EXPECT_EQ(f.valueMicros, 2500);
    EXPECT_EQ(f.precision, admob::PrecisionType::Precise);
    EXPECT_DOUBLE_EQ(c->Of(SimFormat::Banner).fillRate, 1.0) << "untouched formats keep their defaults";
}

TEST(SimAdConfigTest, MalformedSectionsSayWhichMember) {
    struct Case {
        const char* json;
        const char* where;
    };
    // The second column is the path that the error text must contain, with list positions counted
    // from zero: "maybe" is the second outcome, hence outcomes[1]. A wrong type, a value out of
    // range and an unknown member are all refused. An ad_duration of 0.1 is positive and still too
    // short, so the lower limit lies above it.
    const Case cases[] = {
        {R"([1,2])", "admob must be an object"},
        {R"({"init_delay": "soon"})", "admob.init_delay"},
        {R"({"init_delay": -1})", "admob.init_delay"},
        {R"({"ad_duration": 0.1})", "admob.ad_duration"},
        {R"({"currency": "euro"})", "admob.currency"},
        {R"({"formats": {"video": {}}})", "admob.formats.video"},
        {R"({"formats": {"banner": {"fill_rate": 1.5}}})", "admob.formats.banner.fill_rate"},
        {R"({"formats": {"banner": {"outcomes": ["fill", "maybe"]}}})", "admob.formats.banner.outcomes[1]"},
        {R"({"formats": {"banner": {"value_micros": 1.5}}})", "admob.formats.banner.value_micros"},
        {R"({"formats": {"rewarded": {"precision": "exact"}}})", "admob.formats.rewarded.precision"},
        {R"({"fill": 1})", "admob.fill"},
        {R"({"reward": "skipped"})", "admob.reward"},
        {R"({"reward": true})", "admob.reward"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SimAdConfig::FromJson(Json(c.json), &error)) << c.json;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(SimAdConfigTest, ServicesFileSectionStopsTheStartWhenMalformed) {
    services::ServicesRegistry registry;
    SimAdConfig config;
    admob::RegisterAdmobSection(registry, &config);
    services::ServicesError parseError;
    auto good = services::ServicesConfig::Parse(R"({"admob": {"init_delay": 2, "future_member": 1}})", "s.json", ".",
                                                &parseError);
    ASSERT_TRUE(good) << parseError.message;
    // Apply returns an error or nothing, so a false result means success. Parse only splits the
    // file into sections; the admob members are not judged until Apply runs, which is why the bad
    // text below still parses.
    EXPECT_FALSE(registry.Apply(*good)) << "an unknown member is only a warning";
    EXPECT_DOUBLE_EQ(config.initDelaySeconds, 2);

    auto bad = services::ServicesConfig::Parse(R"({"admob": {"init_delay": "x"}})", "s.json", ".", &parseError);
    ASSERT_TRUE(bad);
    auto error = registry.Apply(*bad);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("init_delay"), std::string::npos) << error->message;
    EXPECT_DOUBLE_EQ(config.initDelaySeconds, 2) << "a bad section leaves the settings as they were";
}

// Holds the settings and the network made from them. Reachability starts as Wifi because loads
// fail when offline, and each format loads in 1 s, so the tests wait 1.1 s for an answer.
class SimNetworkTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        net::Network::SetReachability(net::Reachability::Wifi);
        config.initDelaySeconds = 0.5;
        config.adDurationSeconds = 4;
        config.rewardAfterSeconds = 2;
        for (auto& f : config.formats) f.loadDelaySeconds = 1;
    }
    void TearDown() override {
        // The network goes before the queue is cleared. In the other order it could still post a
        // callback after the clearing, and that would run in the next test against locals that no
        // longer exist.
        network.reset();
        engine::MainThreadQueue::Clear();
        HeadlessTest::TearDown();
    }
    // The network gets its settings here, so a test that needs other values changes config before
    // it calls Make.
    void Make() { network = std::make_shared<admob::SimAdNetwork>(config); }

    SimAdConfig config;
    std::shared_ptr<admob::SimAdNetwork> network;
};

TEST_F(SimNetworkTest, InitialisesAfterItsDelayOnItsOwnThread) {
    Make();
    // The callback runs on another thread, so the flag is atomic. callbackThread is a plain
    // variable and is written before done is set; reading it only after done has been seen true
    // keeps the two threads from meeting on it.
    std::atomic<bool> done{false};
    std::thread::id callbackThread;
    network->Initialize([&](const admob::InitializationStatus& status) {
        callbackThread = std::this_thread::get_id();
        EXPECT_FALSE(status.empty());
        done = true;
    });
    // 0.4 s is short of the 0.5 s delay, and the further 0.2 s brings the total to 0.6 s.
    Seconds(0.4);
    EXPECT_FALSE(done);
    Seconds(0.2);
    EXPECT_TRUE(done);
    EXPECT_NE(callbackThread, std::this_thread::get_id());
}

TEST_F(SimNetworkTest, ScriptedOutcomesComeFirstThenTheFillRate) {
    // The first three loads use up the script: code 3, code 2, then an ad, recorded as -1. The
    // fourth finds the script empty and falls back to the fill rate; at 0 that is a no fill, code
    // 3 again. The expected list is thus 3, 2, -1, 3.
    config.Of(SimFormat::Interstitial).outcomes = {{false, 3}, {false, 2}, {true, 0}};
    config.Of(SimFormat::Interstitial).fillRate = 0;
    Make();
    std::vector<int> answers;  // error code, or -1 for an ad
    auto load = [&] {
        network->LoadInterstitial("id", {}, [&](std::shared_ptr<admob::IInterstitialAd> ad, std::optional<admob::AdError> e) {
            answers.push_back(ad ? -1 : e->code);
        });
    };
    for (int i = 0; i < 4; ++i) {
        load();
        Seconds(1.1);
    }
    EXPECT_EQ(answers, (std::vector<int>{3, 2, -1, 3}));
}

TEST_F(SimNetworkTest, OfflineLoadsFailWithANetworkError) {
    Make();
    // Taken offline before the load starts and put back after the answer, since reachability is a
    // global setting and not part of this network. The optional stays empty if no error arrives,
    // so a load that never answers fails the check too.
    net::Network::SetReachability(net::Reachability::None);
    std::optional<int> code;
    network->LoadRewarded("id", {}, [&](std::shared_ptr<admob::IRewardedAd>, std::optional<admob::AdError> e) {
        if (e) code = e->code;
    });
    Seconds(1.1);
    net::Network::SetReachability(net::Reachability::Wifi);
    EXPECT_EQ(code, 2);
}

TEST_F(SimNetworkTest, FullScreenAdCoversTheGameTakesFocusAndClosesOnItsButton) {
    Make();
    std::shared_ptr<admob::IInterstitialAd> ad;
    network->LoadInterstitial("id", {}, [&](std::shared_ptr<admob::IInterstitialAd> a, std::optional<admob::AdError>) { ad = a; });
    Seconds(1.1);
    ASSERT_TRUE(ad);
    std::atomic<int> opened{0}, closed{0}, paid{0};
    ad->events.OnAdFullScreenContentOpened = [&] { ++opened; };
    ad->events.OnAdFullScreenContentClosed = [&] { ++closed; };
    ad->events.OnAdPaid = [&](const admob::AdValue& v) {
        EXPECT_EQ(v.currencyCode, "USD");
        ++paid;
    };
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    // An ad is spent as soon as Show returns, before the overlay has had a frame to appear. A
    // caller that checks CanShowAd cannot show the same ad twice in one frame.
    EXPECT_FALSE(ad->CanShowAd());
    Frames(2);
    EXPECT_EQ(network->OnScreen(), "Interstitial");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(paid, 1);
    // The overlay takes focus and pauses the game, as a full screen ad does on a phone. Code that
    // reacts to focus and pause therefore runs here just as it does there.
    EXPECT_FALSE(engine::Application::isFocused());
    EXPECT_TRUE(engine::Application::isPaused());

    // Everything under it is covered: the topmost UI element is the ad.
    engine::GameObject* hit = engine::Input::RaycastUI({10, 10});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "FullScreenAd");

    // Closes through the ads manager's static call instead of the network, although no manager was
    // started in this test. The road from there to the simulated overlay must work by itself.
    EXPECT_TRUE(ads::AdsManager::CloseFullScreenAd());
    Frames(3);
    EXPECT_EQ(network->OnScreen(), "");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_FALSE(engine::Application::isPaused());
    EXPECT_EQ(engine::TapTargets::Find("ad_close"), nullptr);

    std::atomic<int> failed{0};
    ad->events.OnAdFullScreenContentFailed = [&](const admob::AdError&) { ++failed; };
    // The second Show neither throws nor is ignored: it answers through the failure callback,
    // which needs a frame to arrive.
    ad->Show();
    Frames(1);
    EXPECT_EQ(failed, 1) << "an ad shows once";
}

TEST_F(SimNetworkTest, FullScreenAdClosesItselfAfterItsDuration) {
    Make();
    std::shared_ptr<admob::IAppOpenAd> ad;
    network->LoadAppOpen("id", admob::ScreenOrientation::Portrait, {},
                         [&](std::shared_ptr<admob::IAppOpenAd> a, std::optional<admob::AdError>) { ad = a; });
    Seconds(1.1);
    ASSERT_TRUE(ad);
    std::atomic<int> closed{0};
    ad->events.OnAdFullScreenContentClosed = [&] { ++closed; };
    ad->Show();
    // 3.9 s is just under the duration of 4 s, and 0.2 s more passes it. No button is touched, so
    // only the timer can close the ad.
    Seconds(3.9);
    EXPECT_EQ(closed, 0);
    Seconds(0.2);
    EXPECT_EQ(closed, 1);
}

TEST_F(SimNetworkTest, RewardNeedsTheVideoWatchedLongEnough) {
    Make();
    // Loads with EXPECT instead of ASSERT, because ASSERT can only be used where the function
    // returns void. A failed load comes back as null and the caller's own ASSERT stops the test.
    // Returning the ad also keeps it alive while it is on screen.
    auto loadAndShow = [&](std::atomic<int>& rewards) -> std::shared_ptr<admob::IRewardedAd> {
        std::shared_ptr<admob::IRewardedAd> ad;
        network->LoadRewarded("id", {}, [&](std::shared_ptr<admob::IRewardedAd> a, std::optional<admob::AdError>) { ad = a; });
        Seconds(1.1);
        EXPECT_TRUE(ad);
        if (ad) ad->Show([&](const admob::Reward&) { ++rewards; });
        return ad;
    };
    std::atomic<int> early{0}, watched{0};
    auto a = loadAndShow(early);
    ASSERT_TRUE(a);
    // The reward is due after 2 s. This ad is closed at 1 s and earns nothing; the next one is
    // closed at 2.5 s and earns one reward. Both closings come before the 4 s at which an ad
    // closes itself.
    Seconds(1);
    network->CloseFullScreen();
    Frames(2);
    EXPECT_EQ(early, 0);
    auto b = loadAndShow(watched);
    ASSERT_TRUE(b);
    Seconds(2.5);
    network->CloseFullScreen();
    Frames(2);
    EXPECT_EQ(watched, 1);
}

TEST_F(SimNetworkTest, AViewerWhoClosesEarlyEarnsNothingAndTheAdTakesClicks) {
    for (const char* reward : {"earned", "closed_early"}) {
        std::string error;
        auto read = SimAdConfig::FromJson(Json(std::string(R"({"reward": ")") + reward + "\"}"), &error);
        ASSERT_TRUE(read) << error;
        const bool early = std::string(reward) == "closed_early";
        EXPECT_EQ(read->rewardClosedEarly, early);
        // Only the reward choice is carried over from the parsed settings. The rest of config
        // keeps the short delays from SetUp, on which the waits below depend.
        config.rewardClosedEarly = early;
        Make();
        std::shared_ptr<admob::IRewardedAd> ad;
        network->LoadRewarded("id", {}, [&](std::shared_ptr<admob::IRewardedAd> a, std::optional<admob::AdError>) { ad = a; });
        Seconds(1.1);
        ASSERT_TRUE(ad) << reward;
        std::atomic<int> rewards{0}, closed{0}, clicks{0};
        ad->events.OnAdFullScreenContentClosed = [&] { ++closed; };
        ad->events.OnAdClicked = [&] { ++clicks; };
        ad->Show([&](const admob::Reward&) { ++rewards; });
        Frames(2);
        engine::GameObject* body = engine::TapTargets::Find("ad_body");
        engine::Vec2 at;
        ASSERT_TRUE(body && engine::TapTargets::ScreenPoint(body, at)) << reward;
        // Near a corner of the ad, away from its close button at the top right.
        engine::Input::FeedPointerDown(at.x, at.y);
        Frames(1);
        engine::Input::FeedPointerUp(at.x, at.y);
        Frames(2);
        EXPECT_EQ(clicks, 1) << reward;
        EXPECT_EQ(network->OnScreen(), "Rewarded video") << "a click leaves the ad on screen (" << reward << ")";
        // The reward is due at 2 s, so the early viewer leaves at 1 s and has gone by now, while
        // the other ad runs on to 4 s. After the next 3 s both are closed: about 4.5 s have
        // passed, and only the ad that ran past 2 s has paid its reward.
        Seconds(1.5);
        EXPECT_EQ(closed, early ? 1 : 0) << "the early viewer leaves halfway to the reward (" << reward << ")";
        Seconds(3);
        EXPECT_EQ(closed, 1) << reward;
        EXPECT_EQ(rewards, early ? 0 : 1) << reward;
        // The old network is let go before the next pass makes one with the other reward choice,
        // so two of them do not share the screen.
        network.reset();
        Frames(1);
    }
}

TEST_F(SimNetworkTest, BannerStripShowsHidesAndGoes) {
    Make();
    auto view = network->CreateBannerView("id", network->AnchoredAdaptiveBannerAdSize(network->FullWidthDp()),
                                          admob::AdPosition::Bottom);
    std::atomic<int> loaded{0};
    view->OnBannerAdLoaded = [&] { ++loaded; };
    std::atomic<int> paid{0};
    view->OnAdPaid = [&](const admob::AdValue&) { ++paid; };
    view->LoadAd({});
    // The load takes 1 s, so the strip has been visible for about 0.1 s, too short for an
    // impression. The second wait brings that to 1.1 s, and the payment arrives.
    Seconds(1.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(paid, 0) << "an impression needs a second on screen";
    EXPECT_EQ(network->VisibleBanners(), 1);
    EXPECT_GT(view->GetHeightInPixels(), 0);
    ASSERT_TRUE(view->GetResponseInfo());
    EXPECT_EQ(view->GetResponseInfo()->mediationAdapterClassName, config.adapterClassName);
    Seconds(1);
    EXPECT_EQ(paid, 1);
    view->Hide();
    EXPECT_EQ(network->VisibleBanners(), 0);
    // Shown again for longer than the second an impression takes. A second payment here would mean
    // that impressions were counted per showing.
    view->Show();
    Seconds(1.1);
    EXPECT_EQ(paid, 1) << "one impression per load";
    EXPECT_EQ(network->VisibleBanners(), 1);
    view->Destroy();
    Frames(1);
    EXPECT_EQ(network->VisibleBanners(), 0);
}

// The whole road: manager, AdMob adapter and the simulated network.
class SimRoadTest : public adstest::AdsTest {
protected:
    std::shared_ptr<admob::SimAdNetwork> network;
    void SetUp() override {
        AdsTest::SetUp();
        net::Network::SetReachability(net::Reachability::Wifi);
        SimAdConfig c;
        c.initDelaySeconds = 0.2;
        c.adDurationSeconds = 5;
        for (auto& f : c.formats) f.loadDelaySeconds = 0.5;
        // Installed last, after the base set-up and before a test calls Boot, so the adapter meets
        // this network when it starts.
        network = admob::InstallSimulatedNetwork(c);
    }
    void TearDown() override {
        network.reset();
        AdsTest::TearDown();
    }
};

TEST_F(SimRoadTest, InterstitialOnScreenThenTheReturnIsGuarded) {
    Boot();
    Seconds(12);
    ASSERT_TRUE(ads->IsInterstitialAdsReady());
    EXPECT_EQ(network->VisibleBanners(), 1);
    ASSERT_TRUE(ads->ShowInterstitial("GameOver", false, INT_MAX));
    Frames(3);
    EXPECT_EQ(ads->OnScreenAd(), "interstitial");
    EXPECT_EQ(admobAdapter->_intersState, ads::AdsInstance::AdsState::Showing);
    // The flag has to outlive the ad. Closing gives the focus back, and the focus handler would
    // take that for a player's return and try to show another ad. The log line checked below
    // proves the flag was still set then; it is cleared within the following 3 s.
    EXPECT_TRUE(ads::AdsManager::OpenAdsOrInterstitialOpened);
    EXPECT_EQ(CountLog("OnApplicationFocus:hasFocus=False"), 1);

    ClearLog();
    ASSERT_TRUE(ads::AdsManager::CloseFullScreenAd());
    Seconds(0.5);
    EXPECT_EQ(ads->OnScreenAd(), "");
    EXPECT_EQ(CountLog("OnApplicationFocus:hasFocus=True"), 1);
    EXPECT_EQ(CountLog("Couldn't start inters Ads :'OpenAdsOrInterstitialOpened:True"), 1)
        << "the return from the ad is not a resume that shows another one";
    EXPECT_EQ(CountTo("analytics", "paid_ad_impression"), 2) << "the banner's and the interstitial's";
    Seconds(3);
    EXPECT_FALSE(ads::AdsManager::OpenAdsOrInterstitialOpened);
    EXPECT_TRUE(ads->IsInterstitialAdsReady()) << "reloaded after the close";
}

}  // namespace

namespace {

TEST_F(SimRoadTest, TappingTheBannerOpensItsLandingPageAndGuardsTheReturn) {
    Boot();
    Seconds(12);
    ASSERT_EQ(network->VisibleBanners(), 1);
    const float x = static_cast<float>(engine::Screen::width()) / 2;
    // Press and release are fed with no frame between them, unlike the tap on the full screen ad
    // above, and must still count as one click. The point is halfway across and 5 pixels from the
    // edge where y starts, which lies inside the strip.
    engine::Input::FeedPointerDown(x, 5);
    engine::Input::FeedPointerUp(x, 5);
    Frames(4);
    EXPECT_EQ(network->OnScreen(), "Advertiser page");
    EXPECT_TRUE(ads::AdsManager::BannerOpened);
    EXPECT_EQ(ads->OnScreenAd(), "banner_landing");
    EXPECT_EQ(CountTo("analytics", "paid_ad_click"), 1);

    ClearLog();
    ASSERT_TRUE(ads::AdsManager::CloseFullScreenAd());
    // The landing page takes the focus like an ad, so its closing needs the same guard, held in
    // BannerOpened. The flag is still set when the focus returns, which refuses the ad, and is
    // cleared by the end of the next wait.
    Seconds(0.5);
    EXPECT_EQ(CountLog("Couldn't start inters Ads :'BannerOpened:True"), 1);
    Seconds(5);
    EXPECT_FALSE(ads::AdsManager::BannerOpened);
    EXPECT_EQ(admobAdapter->_bannerState, ads::AdsInstance::AdsState::Loaded) << "destroyed on close and loaded again";
}

}  // namespace
