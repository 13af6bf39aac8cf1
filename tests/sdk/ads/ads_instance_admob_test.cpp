/*
 * Runs the AdMob adapter inside a full SDK object against a fake ad SDK and checks its loading,
 * retries, showing, ids and reports. Boot builds the object, some frames let the remote config
 * arrive and the adapter get wired, and CompleteInitialize then lets the ad slots make their first
 * requests. From there a test queues load failures or fires callbacks on the last ad the fake
 * handed out. Callback results reach the adapter through the main thread, so a frame or two must
 * run before they are checked. Timing is simulated, which makes waits of several minutes cheap.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"
#include "sdk/ads/ads_fixture.h"

namespace {

using admob::SimFormat;
using State = ads::AdsInstance::AdsState;
using engine::PlayerPrefs;

class AdmobTest : public adstest::AdsTest {
protected:
    // Seconds until the fake sees the next load of `format`, at most `limit`.
    double SecondsToNextLoad(SimFormat format, double limit) {
        // Counts in frames of 1/60 s, so a load seen after 438 frames gives 7.3. If none comes,
        // the result is about the limit, so callers compare it with a value well below that.
        const int before = fake->loadCount(format);
        double t = 0;
        while (fake->loadCount(format) == before && t < limit) {
            Frames(1);
            t += 1.0 / 60.0;
        }
        return t;
    }
    // The reload delays the adapter announced, in order.
    std::vector<int> Delays(const std::string& slot) {
        // Draining consumes the log, so a second call reports only delays announced since the
        // first. The number is read up to the first non-digit: "Reload Banner in 16 seconds" gives
        // 16.
        std::vector<int> out;
        for (auto& line : engine::Log::Drain()) {
            const std::string key = "Reload " + slot + " in ";
            auto at = line.text.find(key);
            if (at != std::string::npos) out.push_back(std::stoi(line.text.substr(at + key.size())));
        }
        return out;
    }
};

TEST_F(AdmobTest, InterstitialFailuresBackOffAndALoadResetsTheCounter) {
    // Five failures are used up by loads one to five, so the sixth is the first to succeed.
    fake->QueueFailures(SimFormat::Interstitial, 5);
    Boot();
    Seconds(0.6);
    fake->CompleteInitialize();
    engine::Log::Drain();
    Seconds(1.1);  // first request fails
    EXPECT_EQ(fake->loadCount(SimFormat::Interstitial), 1);
    EXPECT_EQ(admobAdapter->_intersState, State::Requesting) << "a failed full-screen load keeps its state";
    // Each retry waits its delay: 8, 8, 8, 16, then 32 before the sixth load
    // (plus the frame that hands the answer to the main thread).
    std::vector<double> loadTimes;
    int seen = fake->loadCount(SimFormat::Interstitial);
    // The five delays add up to 72 s, so a window of 80 s holds all the retries with some room.
    for (int frame = 0; frame < 60 * 80; ++frame) {
        Frames(1);
        if (fake->loadCount(SimFormat::Interstitial) != seen) {
            seen = fake->loadCount(SimFormat::Interstitial);
            loadTimes.push_back(engine::Time::timeAsDouble());
        }
    }
    // The first request is already counted in seen, which leaves the five retries.
    ASSERT_EQ(loadTimes.size(), 5u);
    // Five load times have four gaps between them. The first wait of 8 s lies before the first
    // recorded time and is checked only through the log below.
    const double expected[] = {8, 8, 16, 32};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(loadTimes[i + 1] - loadTimes[i], expected[i], 0.05) << i;
    EXPECT_EQ(admobAdapter->_intersState, State::Loaded);
    // The counter rests at 1 after a successful load, having risen with the failures before it.
    EXPECT_EQ(admobAdapter->retryIntersAttempt, 1);
    // The delay is two to the power of the failure number, but at least 8: failures 1 to 3 wait 8
    // s, the fourth 16 s and the fifth 32 s.
    EXPECT_EQ(Delays("Interstitial"), (std::vector<int>{8, 8, 8, 16, 32}));
    EXPECT_EQ(CountEvents("event", "admob_ad_load_fail"), 5);

    // After a load the next failure again waits 8 s.
    fake->QueueFailures(SimFormat::Interstitial, 1);
    admobAdapter->RequestInterstitial();
    Frames(2);
    EXPECT_EQ(Delays("Interstitial"), (std::vector<int>{8}));
}

TEST_F(AdmobTest, EightBannerFailuresEndAt128AndEightAppOpenFailuresAt256) {
    fake->QueueFailures(SimFormat::Banner, 8);
    fake->QueueFailures(SimFormat::AppOpen, 8);
    Boot();
    Seconds(0.6);
    fake->CompleteInitialize();
    engine::Log::Drain();
    // One second reaches the first failure, the seven delays of 264 s reach the eighth, and the
    // last second lets its line be logged. The eighth delay is announced but not waited for.
    Seconds(1 + 8 + 8 + 8 + 16 + 32 + 64 + 128 + 1);
    const auto log = engine::Log::Drain();
    std::vector<int> banner, open;
    for (const auto& line : log) {
        for (auto [key, out] : {std::pair{"Reload Banner in ", &banner}, std::pair{"Reload OpenAds in ", &open}}) {
            auto at = line.text.find(key);
            if (at != std::string::npos) out->push_back(std::stoi(line.text.substr(at + std::string(key).size())));
        }
    }
    // Both slots double alike up to 128; the banner stops there while the app-open ad goes on to
    // 256.
    EXPECT_EQ(banner, (std::vector<int>{8, 8, 8, 16, 32, 64, 128, 128}));
    EXPECT_EQ(open, (std::vector<int>{8, 8, 8, 16, 32, 64, 128, 256}));
    // A failed banner load enters Failed, unlike the interstitial, which stays in Requesting.
    EXPECT_EQ(admobAdapter->_bannerState, State::Failed);
}

TEST_F(AdmobTest, WithoutConnectionTheBannerRetriesAfterEightSecondsWithoutAFailureEvent) {
    Boot();
    Seconds(0.6);
    // The connection goes after the remote config had time to arrive but before the ad SDK is
    // ready, so the first ad requests are the ones that find no network.
    rt().app().SetReachability(engine::NetworkReachability::NotReachable);
    fake->CompleteInitialize();
    engine::Log::Drain();
    Seconds(1.2);
    int noInternet = 0;
    for (const auto& l : engine::Log::Drain())
        if (l.text == "Service:Norva AdsInstanceAdmob: RequestBanner failed no Internet") ++noInternet;
    // One line in 1.2 s shows that the banner does not try again at once.
    EXPECT_EQ(noInternet, 1);
    EXPECT_EQ(admobAdapter->_bannerState, State::Failed);
    EXPECT_EQ(admobAdapter->_intersState, State::Failed);
    // The request ends before it reaches the ad SDK, so neither a load nor a request or failure
    // event may appear.
    EXPECT_EQ(fake->loadCount(SimFormat::Banner), 0);
    EXPECT_EQ(CountEvents("event", "admob_ad_load_fail"), 0);
    EXPECT_EQ(CountEvents("event", "admob_ad_request"), 0);

    rt().app().SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The failed request came about 0.5 s after initialisation, so 0.7 s of the 8 s wait had
    // passed when the connection returned, leaving about 7.3 s.
    EXPECT_NEAR(SecondsToNextLoad(SimFormat::Banner, 20), 8 - 0.7, 0.1);
    Frames(2);
    EXPECT_EQ(admobAdapter->_bannerState, State::Loaded);
}

TEST_F(AdmobTest, PaidEventsCarryTheirPlacements) {
    BootLoaded();
    ads->ShowVideoAds([] {}, "revive");
    // The ad is opened before it pays, in the order a real show would report.
    fake->lastRewarded->FireOpened();
    fake->lastRewarded->FirePaid({250000, admob::PrecisionType::Precise, "EUR"});
    fake->lastNativeBanner->OnAdPaid(admob::AdValue{1200, admob::PrecisionType::Estimated, "USD"});
    Frames(1);

    std::vector<eventlog::Event> paid;
    for (const auto& e : Events())
        if (e.to == "analytics" && e.name == "paid_ad_impression") paid.push_back(e);
    ASSERT_EQ(paid.size(), 2u);
    // Gives a pointer into the event's own parameters, or null when the name is absent, so the
    // event has to outlive the result. The ASSERT_NE checks guard the ad_placement reads against
    // that null.
    auto param = [](const eventlog::Event& e, const std::string& n) -> const eventlog::Param* {
        for (const auto& p : e.params)
            if (p.name == n) return &p;
        return nullptr;
    };
    ASSERT_NE(param(paid[0], "ad_placement"), nullptr);
    EXPECT_EQ(param(paid[0], "ad_placement")->text, "revive");
    EXPECT_EQ(param(paid[0], "ad_format")->text, "rewarded_video");
    EXPECT_EQ(param(paid[0], "currency")->text, "EUR");
    EXPECT_EQ(param(paid[0], "precision")->text, "Precise");
    // Amounts arrive in millionths of the currency unit: 250000 becomes 0.25.
    EXPECT_DOUBLE_EQ(param(paid[0], "value")->doubleValue, 0.25);
    ASSERT_NE(param(paid[1], "ad_placement"), nullptr);
    EXPECT_EQ(param(paid[1], "ad_placement")->text, "");
    EXPECT_EQ(param(paid[1], "ad_format")->text, "native_banner");

    // The pointer leads into the fixture's last_ list, which the next LastTo call replaces.
    const eventlog::Event* success = LastTo("analytics", "admob_ad_open_success");
    ASSERT_NE(success, nullptr);
    ASSERT_NE(param(*success, "ad_value"), nullptr);
    // This event keeps the amount in millionths, here the 1200 of the native banner, where the
    // impression event above was scaled down.
    EXPECT_DOUBLE_EQ(param(*success, "ad_value")->doubleValue, 1200);
    EXPECT_EQ(CountLog("native_banner HandleAdPaidEvent event received"), 1);
}

TEST_F(AdmobTest, ClickOfAnInterstitialReportsItsPlacement) {
    BootLoaded();
    ASSERT_TRUE(ads->ShowInterstitial("GameOver", false, INT_MAX));
    fake->lastInterstitial->FireClicked();
    Frames(1);
    const eventlog::Event* click = LastTo("analytics", "paid_ad_click");
    ASSERT_NE(click, nullptr);
    // The parameters are read by position below, so their order counts too: ad format first, then
    // placement.
    ASSERT_GE(click->params.size(), 2u);
    EXPECT_EQ(click->params[0].text, "interstitial");
    EXPECT_EQ(click->params[1].text, "GameOver");
}

TEST_F(AdmobTest, FocusAfterThirtyOneMinutesRefreshesAllButTheAppOpenAd) {
    BootLoaded();
    // Counts are taken after the first round of loads, so the checks below measure only what the
    // return to the foreground adds.
    const int banner = fake->loadCount(SimFormat::Banner), native = fake->loadCount(SimFormat::NativeBanner),
              inters = fake->loadCount(SimFormat::Interstitial), open = fake->loadCount(SimFormat::AppOpen),
              video = fake->loadCount(SimFormat::Rewarded);
    rt().Background();
    // Only the real-time clock moves while the app is in the background; no frames run, as on a
    // suspended device.
    engine::Time::AdvanceVirtualRealTime(31 * 60);
    rt().Foreground();
    Seconds(4);
    EXPECT_EQ(fake->loadCount(SimFormat::Banner), banner + 1);
    EXPECT_EQ(fake->loadCount(SimFormat::NativeBanner), native + 1);
    EXPECT_EQ(fake->loadCount(SimFormat::Interstitial), inters) << "interstitial after 5 s";
    // Now 5.1 s after the return: the interstitial has been requested and the rewarded video has
    // not. The refreshes are spread out, with both banners inside the first 4 s and the video
    // between 5.1 and 12.1 s.
    Seconds(1.1);
    EXPECT_EQ(fake->loadCount(SimFormat::Interstitial), inters + 1);
    EXPECT_EQ(fake->loadCount(SimFormat::Rewarded), video);
    Seconds(7);
    EXPECT_EQ(fake->loadCount(SimFormat::Rewarded), video + 1);
    EXPECT_EQ(fake->loadCount(SimFormat::AppOpen), open);

    // A second return soon after refreshes nothing.
    rt().Background();
    rt().Foreground();
    // Longer than the 12.1 s the whole first refresh was given, so a late request would also have
    // shown up.
    Seconds(13);
    EXPECT_EQ(fake->loadCount(SimFormat::Banner), banner + 1);
}

TEST_F(AdmobTest, RequestNewAdsDropsEverythingAndRequestsOnItsSchedule) {
    BootLoaded();
    // Starts true so that the false below can only come from the callback, which ClearAds must
    // trigger before it returns.
    bool videoLoaded = true;
    ads->AddOnVideoLoaded([&](bool v) { videoLoaded = v; });
    ads->ClearAds();
    EXPECT_FALSE(videoLoaded);
    EXPECT_EQ(admobAdapter->_bannerState, State::NotStart);
    EXPECT_EQ(admobAdapter->_videoState, State::NotStart);
    EXPECT_FALSE(ads->IsInterstitialAdsReady());
    EXPECT_TRUE(fake->lastBanner->destroyed);
    EXPECT_EQ(CountTo("analytics", "RequestNewAds"), 1);
    const int open = fake->loadCount(SimFormat::AppOpen);
    // The app-open request is due 3 s after the clearing: nothing at 2.9 s, one load at 3.1 s. By
    // 4.2 s the video and the banner are loaded again.
    Seconds(2.9);
    EXPECT_EQ(fake->loadCount(SimFormat::AppOpen), open);
    Seconds(0.2);
    EXPECT_EQ(fake->loadCount(SimFormat::AppOpen), open + 1);
    Seconds(1.1);
    EXPECT_TRUE(videoLoaded);
    EXPECT_EQ(admobAdapter->_bannerState, State::Loaded);
}

TEST_F(AdmobTest, OnFocusRequestIsServedByTheAppOpenAdWhenSwitchedOn) {
    // Set before the boot, because the value has to be there when the remote config is fetched.
    platform->remote["use_open_ads_as_interstitial"] = "true";
    BootLoaded();
    admobAdapter->ShowInterstitial(false);
    EXPECT_EQ(fake->lastInterstitial->shows, 1) << "not on focus: the interstitial";
    EXPECT_EQ(fake->lastAppOpen->shows, 0);
    // The app-open ad steps in only for a request marked as on focus; the plain request above went
    // to the interstitial.
    admobAdapter->ShowInterstitial(true);
    EXPECT_EQ(fake->lastAppOpen->shows, 1);
    EXPECT_EQ(CountLog("show open ads"), 1);
    fake->lastAppOpen->FireOpened();
    Frames(1);
    EXPECT_TRUE(ads::AdsManager::OpenAdsOrInterstitialOpened);
    EXPECT_EQ(admobAdapter->_openAdsState, State::Loaded) << "the app-open slot never enters Showing";
    EXPECT_EQ(ads->OnScreenAd(), "app_open");
    fake->lastAppOpen->FireClosed();
    Frames(1);
    EXPECT_EQ(admobAdapter->_openAdsState, State::Closed);
    // The flag stays set for about 3 s after the ad closes, so the return from the ad is not taken
    // for a fresh one.
    Seconds(3.1);
    EXPECT_FALSE(ads::AdsManager::OpenAdsOrInterstitialOpened);
    EXPECT_EQ(CountLog("tavin waitToOpenFalse"), 1);
}

TEST_F(AdmobTest, AppOpenAloneMakesOnlyTheOnFocusRequestReady) {
    platform->remote["use_open_ads_as_interstitial"] = "true";
    // Held loads never answer, which leaves the app-open ad as the only one of the two that is
    // loaded.
    fake->HoldLoads(SimFormat::Interstitial, true);
    BootLoaded();
    // Without an argument the answer matches a request that is not on focus, so a loaded app-open
    // ad does not count.
    EXPECT_FALSE(admobAdapter->IsInterstitialReady());
    EXPECT_FALSE(admobAdapter->IsInterstitialReadyFor(false));
    EXPECT_TRUE(admobAdapter->IsInterstitialReadyFor(true));
}

TEST_F(AdmobTest, RewardedShowFailureRetriesAndReleasesTheVideoGuard) {
    BootLoaded();
    ads->ShowVideoAds([] {}, "shop");
    // The guard is set by the show call itself, before the ad reports that it opened. A failed
    // show brings no close event here, so the failure handler has to release it.
    EXPECT_TRUE(ads::AdsManager::VideoOpened);
    fake->lastRewarded->FireFailedToShow({1, "fake", "already shown", ""});
    Frames(1);
    EXPECT_FALSE(ads::AdsManager::VideoOpened);
    EXPECT_EQ(CountLog("HandleOnRewardAdFailedToShow retryDelay-8"), 1);
    EXPECT_EQ(CountTo("analytics", "admob_ad_open_fail"), 1);
}

TEST_F(AdmobTest, InterstitialShowFailureClosesAndRequestsAgain) {
    BootLoaded();
    ASSERT_TRUE(ads->ShowInterstitial("GameOver", false, INT_MAX));
    const int loads = fake->loadCount(SimFormat::Interstitial);
    fake->lastInterstitial->FireFailedToShow({3, "fake", "cannot show", ""});
    Frames(1);
    // A failed show ends in Closed, not Failed, and the replacement is requested within 0.6 s
    // rather than after the 8 s wait of a failed load.
    EXPECT_EQ(admobAdapter->_intersState, State::Closed);
    EXPECT_EQ(CountLog("HandleOnInterstitialAdFailedToShow event received with message: cannot show"), 1);
    Seconds(0.6);
    EXPECT_EQ(fake->loadCount(SimFormat::Interstitial), loads + 1);
}

TEST_F(AdmobTest, NativeBannerLoadsHiddenAndShowsOnTheSwitch) {
    BootLoaded();
    EXPECT_EQ(admobAdapter->_bannerState, State::Loaded);
    ASSERT_TRUE(fake->lastNativeBanner);
    // The native banner is loaded but kept out of sight, so the standard banner is the one that
    // makes IsBannerShowing true.
    EXPECT_FALSE(fake->lastNativeBanner->visible);
    EXPECT_TRUE(ads->IsBannerShowing());
    // Exactly one of the two views is visible after each switch. The one put away goes to Hidden,
    // and the native banner is in Loaded while it is on screen.
    ads->SwitchBanner(true);
    EXPECT_TRUE(fake->lastNativeBanner->visible);
    EXPECT_FALSE(fake->lastBanner->visible);
    EXPECT_EQ(admobAdapter->_bannerState, State::Hidden);
    EXPECT_EQ(admobAdapter->_nativeBannerState, State::Loaded);
    ads->SwitchBanner(false);
    EXPECT_TRUE(fake->lastBanner->visible);
    EXPECT_EQ(admobAdapter->_nativeBannerState, State::Hidden);
}

// Both banner views share one request and failure procedure; each keeps
// its own log lines, state field and retry counter.
TEST_F(AdmobTest, EachBannerViewFailsWithItsOwnLinesAndRetries) {
    fake->QueueFailures(SimFormat::Banner, 1);
    fake->QueueFailures(SimFormat::NativeBanner, 1);
    Boot();
    Seconds(0.6);
    fake->CompleteInitialize();
    ClearLog();
    Seconds(1.2);  // both first requests fail
    // Pointers to members let one loop read the state and counter that belong to each view, so a
    // mix-up between the two would fail under the name of its view.
    const struct {
        const char* name;
        State ads::AdsInstanceAdmob::*state;
        int ads::AdsInstanceAdmob::*retry;
        SimFormat format;
    } cases[] = {
        {"Banner", &ads::AdsInstanceAdmob::_bannerState, &ads::AdsInstanceAdmob::_retryBannerAttempt,
         SimFormat::Banner},
        {"NativeBanner", &ads::AdsInstanceAdmob::_nativeBannerState, &ads::AdsInstanceAdmob::_retryNativeBannerAttempt,
         SimFormat::NativeBanner},
    };
    for (const auto& c : cases) {
        const std::string name = c.name;
        // The request line ends with the last six characters of the id, so the expected text is
        // built from the same id getter and shortening that the adapter offers.
        EXPECT_EQ(CountLog("AdsInstanceAdmob: Request" + name +
                           ads::AdsInstance::GetLast(
                               name == "Banner" ? admobAdapter->BannerId() : admobAdapter->NativeBannerId(), 6)),
                  1)
            << name;
        EXPECT_EQ(CountLog("Handle" + name + "AdFailedToLoad ("), 1) << name;
        EXPECT_EQ(CountLog("Reload " + name + " in 8 seconds"), 1) << name;
        EXPECT_EQ(admobAdapter->*c.state, State::Failed) << name;
        EXPECT_EQ(admobAdapter->*c.retry, 1) << name;
        EXPECT_EQ(fake->loadCount(c.format), 1) << name;
    }
    EXPECT_EQ(CountEvents("event", "admob_ad_load_fail"), 2);
    // Both failures lie more than half a second back, so 8 s more is enough for each retry to be
    // sent and answered.
    Seconds(8);  // each retries on its own schedule and loads
    EXPECT_EQ(admobAdapter->_bannerState, State::Loaded);
    EXPECT_EQ(admobAdapter->_nativeBannerState, State::Hidden) << "a native banner waits hidden";
}

TEST_F(AdmobTest, NativeBannersAreNotRequestedWhileSwitchedOffRemotely) {
    platform->remote["load_native_ads"] = "false";
    BootLoaded();
    EXPECT_EQ(fake->loadCount(SimFormat::NativeBanner), 0);
    // The slot is skipped before any request, so it stays in NotStart instead of counting as
    // Failed.
    EXPECT_EQ(admobAdapter->_nativeBannerState, State::NotStart);
}

TEST_F(AdmobTest, TestIdsUnlessForcedOffThenRemoteAndByLevelIds) {
    struct Case {
        const char* name;
        bool testAds;
        const char* force;
        std::string expected;
    };
    // The test id wins only when test ads are on and not forced off. In the other two rows the
    // remote id replaces the one set on the component.
    const Case cases[] = {
        {"test ads", true, "false", ads::AdsInstanceAdmob::TestInterstitialId},
        {"forced off", true, "true", "ca-app-pub-2222222222222222/9999999999"},
        {"no test ads", false, "false", "ca-app-pub-2222222222222222/9999999999"},
    };
    for (const auto& c : cases) {
        // Clears stored values so that a setting saved in one round cannot decide the next.
        PlayerPrefs::DeleteAll();
        platform->remote["force_disable_test_ads"] = c.force;
        platform->remote["admob_inter_ad_id"] = "ca-app-pub-2222222222222222/9999999999";
        Boot();
        Seconds(0.1);
        // Boot creates the adapter, so the switch can be set only afterwards; the ids are worked
        // out when asked for, which makes this early enough.
        admobAdapter->testAds = c.testAds;
        EXPECT_EQ(admobAdapter->InterstitialId(), c.expected) << c.name;
        // force is a C string, so it is wrapped in std::string to compare the text and not the
        // pointers.
        if (c.testAds && std::string(c.force) == "false") {
            EXPECT_EQ(admobAdapter->BannerId(), ads::AdsInstanceAdmob::TestBannerId);
            EXPECT_EQ(admobAdapter->VideoId(), ads::AdsInstanceAdmob::TestVideoId);
            EXPECT_EQ(admobAdapter->OpenId(), ads::AdsInstanceAdmob::TestOpenId);
            EXPECT_EQ(admobAdapter->NativeBannerId(), ads::AdsInstanceAdmob::TestNativeBannerId);
        }
        // Each round needs a new SDK object, so the old one is destroyed, the static state is
        // reset and the fake is installed again before the next Boot.
        engine::GameObject::Destroy(go);
        Frames(1);
        ResetRun();
        ads::AdsManager::ResetStatics();
        admob::MobileAds::SetInstance(fake);
    }
}

TEST_F(AdmobTest, ByLevelIdAppliesFromItsThresholdOn) {
    // The key is the level from which the value applies: level 3 still gets the id set on the
    // component, level 5 gets this one.
    platform->remote["by_level_condition_admob_banner_id"] =
        R"({"data":[{"key":5,"value":"ca-app-pub-3333333333333333/5555555555"}]})";
    Boot([&](engine::GameObject* o) {
        admobAdapter = o->AddComponent<ads::AdsInstanceAdmob>();
        ConfigureIds(admobAdapter);
    });
    rc->defaultConfigs.emplace_back(remote_config::RemoteConfigKey::by_level_condition_admob_banner_id, "");
    Seconds(0.1);
    auto* shared = remote_config::SharedRemoteConfigController::Instance();
    ASSERT_NE(shared, nullptr);
    shared->ResolveDataByLevel({}, {remote_config::RemoteConfigKey::by_level_condition_admob_banner_id});
    PlayerPrefs::SetInt("user_property_level", 3);
    EXPECT_EQ(admobAdapter->BannerId(), "ca-app-pub-1111111111111111/1000000001") << "below the first threshold";
    // The level is looked up on each id request, so the new id applies without resolving the data
    // again.
    PlayerPrefs::SetInt("user_property_level", 5);
    EXPECT_EQ(admobAdapter->BannerId(), "ca-app-pub-3333333333333333/5555555555");
}

TEST_F(AdmobTest, StoredNoAdsKeepsBannersOffAfterARestartButNotVideos) {
    // Written before the boot, as if a previous run had stored it.
    ads::AdsManager::SetNoAds(true);
    BootLoaded();
    EXPECT_EQ(fake->loadCount(SimFormat::Banner), 0);
    EXPECT_EQ(CountLog("Banner not show NoAds"), 2) << "standard and native banner";
    EXPECT_FALSE(admobAdapter->showBanner);
    // The switch stops both banners without touching the rewarded video, which still loads and
    // stays ready.
    EXPECT_TRUE(ads->IsVideoAdsReady());
    EXPECT_FALSE(ads->IsBannerShowing());
}

TEST_F(AdmobTest, InspectorOpensOnTheFirstReadyAdapterAndLogsItsError) {
    BootLoaded();
    // Set before the inspector is opened, because the fake reports it as the result of that call;
    // the frame below lets the message arrive.
    fake->inspectorError = admob::AdError{1, "fake", "inspector unavailable", ""};
    ads->ShowDebugInspector();
    Frames(1);
    EXPECT_EQ(fake->inspectorOpened, 1);
    EXPECT_EQ(CountLog("OpenAdInspector :inspector unavailable"), 1);
    EXPECT_EQ(CountLog("AdsInstanceAdmob ShowDebugger"), 1);
}

TEST_F(AdmobTest, MissingIdFailsAtOnceWithoutRetry) {
    Boot([&](engine::GameObject* o) {
        admobAdapter = o->AddComponent<ads::AdsInstanceAdmob>();
        ConfigureIds(admobAdapter);
        // Cleared inside the adapter callback, which Boot runs while the object is still inactive,
        // so the adapter never sees the id.
        admobAdapter->interstitialId.clear();
    });
    Seconds(0.6);
    fake->CompleteInitialize();
    // Long enough for two 8 s retries, so a single log line proves that a missing id is not tried
    // again, unlike a failed load.
    Seconds(20);
    EXPECT_EQ(CountLog("RequestInterstitial Fail InterstitialId=null"), 1);
    EXPECT_EQ(admobAdapter->_intersState, State::Failed);
    EXPECT_EQ(fake->loadCount(SimFormat::Interstitial), 0);
}

TEST_F(AdmobTest, IdsAppearInTheLogOnlyAsTheirLastSixCharacters) {
    BootLoaded();
    for (const char* id : {"ca-app-pub-1111111111111111/1000000001", "ca-app-pub-1111111111111111/2000000002"})
        EXPECT_EQ(CountLog(id), 0) << id;
    EXPECT_EQ(CountLog("AdmobId :BannerId:000001"), 1);
    EXPECT_EQ(CountLog("AdmobId :InterstitialId:000002"), 1);
    EXPECT_EQ(CountLog("admob Adapter=com.google.ads.mediation.admob.AdMobAdapter InitializationState=Ready"), 1)
        << "the status map is kept after the first ShowId";
}

TEST_F(AdmobTest, EventsAfterTheAdapterIsGoneAreDropped) {
    BootLoaded();
    // This copy of the shared pointer keeps the ad alive after its adapter has been destroyed, so
    // its callbacks can still fire.
    auto ad = fake->lastInterstitial;
    engine::GameObject::Destroy(go);
    Frames(1);
    ad->FireOpened();
    ad->FireClosed();
    // Two frames give work queued for the main thread a chance to run; a callback that still got
    // through would have set the static flag.
    Frames(2);
    EXPECT_FALSE(ads::AdsManager::OpenAdsOrInterstitialOpened);
}

}  // namespace
