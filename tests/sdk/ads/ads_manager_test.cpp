/*
 * Drives the ads manager through boot, adapter choice, showing, closing and returning to the app,
 * against a fake ad SDK and simulated time. One group of tests runs a single AdMob adapter,
 * another chooses between several adapters, and a third uses two stubs to see which one a call
 * reaches. Outcomes are read from show counters, slot states, posted events and exact log text, so
 * changing a log message breaks tests here. Stored preferences, remote values and held loads are
 * set before boot, because the boot sequence uses them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"
#include "sdk/ads/ads_fixture.h"
#include "sdk/ads/ads_instance_iron_source.h"
#include "sdk/ads/ads_instance_max_lovin.h"
#include "sdk/analytics/kernel_analytics.h"

namespace {

using adstest::StubAdapter;
using State = ads::AdsInstance::AdsState;
using engine::PlayerPrefs;
// The highest possible int can't be below a configured start level, so tests that pass it see
// refusals from the other rules alone.
constexpr int kAnyLevel = INT_MAX;

class AdsManagerTest : public adstest::AdsTest {
protected:
    // Shows an interstitial and lets it run its course: opened, closed a
    // second later, then the flags clear and the slot reloads.
    void ShowAndClose(const std::string& placement) {
        // A failed ASSERT leaves just this helper, and the calling test carries on.
        ASSERT_TRUE(ads->ShowInterstitial(placement, false, kAnyLevel));
        // Keeping this pointer makes sure the close goes to the ad that was opened, even if a
        // reload has replaced lastInterstitial by then.
        auto shown = fake->lastInterstitial;
        shown->FireOpened();
        Seconds(1);
        shown->FireClosed();
    }
};

TEST_F(AdsManagerTest, BootWiresTheAdapterAndFillsEverySlot) {
    BootLoaded();
    EXPECT_TRUE(ads->Initialized());
    EXPECT_TRUE(ads->TrueInitialized());
    ASSERT_EQ(ads->_readyAdsInstances.size(), 1u);
    EXPECT_EQ(ads->GetScreen<ads::AdsInstanceAdmob>(), admobAdapter);
    EXPECT_EQ(ads->GetScreen<ads::AdsInstanceIronSource>(), nullptr);
    EXPECT_EQ(admobAdapter->_bannerState, State::Loaded);
    EXPECT_EQ(admobAdapter->_nativeBannerState, State::Hidden) << "native banners load hidden";
    EXPECT_EQ(admobAdapter->_intersState, State::Loaded);
    EXPECT_EQ(admobAdapter->_openAdsState, State::Loaded);
    EXPECT_EQ(admobAdapter->_videoState, State::Loaded);
    EXPECT_TRUE(ads->IsInterstitialAdsReady());
    EXPECT_TRUE(ads->IsVideoAdsReady());
    EXPECT_TRUE(ads->isVideoReady);
    ASSERT_EQ(fake->requestConfiguration().testDeviceIds.size(), 2u);
    EXPECT_EQ(fake->requestConfiguration().testDeviceIds[0], "SIMULATOR");
    EXPECT_EQ(CountLog("admob : _initialized"), 1);

    // One row per slot, in a fixed order: the standard banner comes first and the native banner
    // second, which is why the second row reads Hidden.
    const auto slots = ads->DebugSlots();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[0].first, "AdsInstanceAdmob.banner");
    EXPECT_EQ(slots[0].second, "Loaded");
    EXPECT_EQ(slots[1].second, "Hidden");
}

// The gap counts from the show, not from the close: 1 second open plus 9 seconds waiting gives the
// logged 10, which is below 30.
TEST_F(AdsManagerTest, FirstInterstitialPassesTheGapAndOneTenSecondsLaterIsRefused) {
    BootLoaded();
    ShowAndClose("GameOver");
    EXPECT_EQ(fake->lastInterstitial->shows, 1);
    EXPECT_EQ(CountLog("ShowInterstitial invoked"), 1);
    EXPECT_EQ(CountTo("analytics", "show_interstitial"), 1);
    EXPECT_EQ(CountTo("attribution", "show_interstitial"), 1);
    EXPECT_EQ(CountTo("attribution", "af_ad_view"), 1);
    EXPECT_EQ(Norva::NorvaAnalyticTracker::InterstitialLogName, "GameOver");

    Seconds(9);  // ten seconds after the show; flags cleared, slot reloaded
    // A loaded ad must be waiting here. Otherwise the refusal could come from an empty slot
    // instead of the time gap.
    ASSERT_TRUE(ads->IsInterstitialAdsReady());
    ClearLog();
    EXPECT_FALSE(ads->ShowInterstitial("RePlay", false, kAnyLevel));
    EXPECT_EQ(CountLog("Couldn't start inters Ads : Time gap invalid 10"), 1);
    EXPECT_EQ(CountLog(" < interstitial_time_gap=30)"), 1);
}

TEST_F(AdsManagerTest, RewardedVideoFiveSecondsBeforeRefusesTheInterstitial) {
    BootLoaded();
    int rewards = 0;
    ads->ShowVideoAds([&] { ++rewards; }, "revive");
    // The flag is already up when the show call returns, before the ad reports that it has opened.
    EXPECT_TRUE(ads::AdsManager::VideoOpened);
    auto video = fake->lastRewarded;
    EXPECT_EQ(video->shows, 1);
    video->FireOpened();
    video->FireReward();
    Seconds(1);
    video->FireClosed();
    // The close comes at second 1 and the flag clears at second 4, so the attempt at second 5
    // meets the time gap rule and not the VideoOpened rule. The logged 5 is again counted from the
    // show.
    Seconds(4);  // VideoOpened cleared 3 s after the close
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads::AdsManager::VideoOpened);
    EXPECT_EQ(CountTo("analytics", "video_rewarded"), 1);
    EXPECT_EQ(CountTo("attribution", "video_rewarded"), 1);
    ClearLog();
    EXPECT_FALSE(ads->ShowInterstitial("GameOver", false, kAnyLevel));
    EXPECT_EQ(CountLog("Couldn't start inters Ads : Time gap invalid 5"), 1);
}

TEST_F(AdsManagerTest, OpenBannerLandingRefusesWithTheFlagMessage) {
    BootLoaded();
    fake->lastBanner->OnAdFullScreenContentOpened();
    // The flag is read after a frame has run, so a callback that is handed on to the next frame
    // still passes.
    Frames(1);
    EXPECT_TRUE(ads::AdsManager::BannerOpened);
    EXPECT_TRUE(ads::AdsManager::IsAdsOpened());
    EXPECT_FALSE(ads->ShowInterstitial("GameOver", false, kAnyLevel));
    EXPECT_EQ(CountLog("Couldn't start inters Ads :'BannerOpened:True"), 1);
    fake->lastBanner->OnAdFullScreenContentClosed();
    // The wait leaves room for a flag that is cleared some time after the close callback, not at
    // once.
    Seconds(5.2);
    EXPECT_FALSE(ads::AdsManager::BannerOpened);
}

// The analytics layer below tells of the tutorial's end; the registered
// manager lets banners show, and once gone it is told nothing.
TEST_F(AdsManagerTest, TheEndOfTheTutorialLetsBannersShowWhileTheManagerLives) {
    BootLoaded();
    ads::AdsManager::NotShowBanner = true;
    ClearLog();
    // Here -1 reports the end of the whole tutorial, while 2 further down reports one step and
    // must leave the log count unchanged.
    Norva::KernelAnalytics::LogFinishTutorial(-1);
    EXPECT_FALSE(ads::AdsManager::NotShowBanner);
    EXPECT_EQ(CountLog("Norva :CheckShowBanner :NoAds=False"), 1);
    Norva::KernelAnalytics::LogFinishTutorial(2);
    EXPECT_EQ(CountLog("Norva :CheckShowBanner :NoAds=False"), 1) << "a single step is not the end";
    // The frame after Destroy lets the removal take effect. The flag is then raised again, so
    // finding it still up proves that the manager no longer reacts.
    engine::GameObject::Destroy(go);
    Frames(1);
    ads::AdsManager::NotShowBanner = true;
    Norva::KernelAnalytics::LogFinishTutorial(-1);
    EXPECT_TRUE(ads::AdsManager::NotShowBanner);
}

TEST_F(AdsManagerTest, RulesAreTestedInOrderAndOnlyTheFirstFailureIsLogged) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    };
    // The last row raises two flags and expects the banner's message, which pins BannerOpened as
    // tested before AppLeaving.
    const Case cases[] = {
        {"no ads", [] { ads::AdsManager::SetNoAds(true); }, "Couldn't start inters Ads : NoAds=true"},
        {"open interstitial", [] { ads::AdsManager::OpenAdsOrInterstitialOpened = true; },
         "Couldn't start inters Ads :'OpenAdsOrInterstitialOpened:True"},
        {"video", [] { ads::AdsManager::VideoOpened = true; }, "Couldn't start inters Ads :'VideoOpened:True"},
        {"app leaving", [] { ads::AdsManager::AppLeaving = true; }, "Couldn't start inters Ads :'AppLeaving:True"},
        {"flags in order",
         [] {
             ads::AdsManager::AppLeaving = true;
             ads::AdsManager::BannerOpened = true;
         },
         "Couldn't start inters Ads :'BannerOpened:True"},
    };
    BootLoaded();
    for (const auto& c : cases) {
        // These flags are static and outlive a row. Without the reset, NoAds from the first row
        // would still be set when the later rows test their own message.
        ads::AdsManager::ResetStatics();
        ads::AdsManager::SetNoAds(false);
        c.arrange();
        ClearLog();
        EXPECT_FALSE(ads->ShowInterstitial("GameOver", false, kAnyLevel)) << c.name;
        EXPECT_EQ(CountLog(c.message), 1) << c.name;
        // The bare prefix matches any refusal, so a count of one shows that testing stopped at the
        // first failed rule.
        EXPECT_EQ(CountLog("Couldn't start inters Ads"), 1) << c.name;
    }
    EXPECT_EQ(fake->lastInterstitial->shows, 0);
}

TEST_F(AdsManagerTest, FetchStatusNameIsAppendedWithoutASpace) {
    // Plain Boot is used because the refusal needs a fetch that hasn't finished. The status is
    // NotStarted right after boot and Fetching one frame later, and each name is joined straight
    // onto "Fetched".
    Boot();
    EXPECT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::NotStarted);
    EXPECT_FALSE(ads->ShowInterstitial("OnStartApp", false, kAnyLevel));
    EXPECT_EQ(CountLog("Couldn't start inters Ads : RemoteConfig not FetchedNotStarted"), 1);
    Frames(1);
    ASSERT_EQ(remote_config::SharedRemoteConfigController::FetchStatus, remote_config::ConfigFetchStatus::Fetching);
    EXPECT_FALSE(ads->ShowInterstitial("OnStartApp", false, kAnyLevel));
    EXPECT_EQ(CountLog("Couldn't start inters Ads : RemoteConfig not FetchedFetching"), 1);
}

TEST_F(AdsManagerTest, NothingReadyNamesTheNumberOfSources) {
    // The hold has to be in place before boot, or the first interstitial request would complete.
    // The logged total counts adapters, not loaded ads, so it is 1 even though nothing is ready.
    fake->HoldLoads(admob::SimFormat::Interstitial, true);
    BootLoaded();
    EXPECT_FALSE(ads->IsInterstitialAdsReady());
    EXPECT_FALSE(ads->ShowInterstitial("GameOver", false, kAnyLevel));
    EXPECT_EQ(CountLog("Couldn't start inters Ads : No ads ready, total source =1"), 1);
}

// The start level itself is allowed: with 3 configured, level 2 is refused and level 3 passes. The
// refused attempt doesn't start the time gap, or the second call would fail as well.
TEST_F(AdsManagerTest, LevelRuleForTheFirstForm) {
    platform->remote["start_level_show_interstitial"] = "3";
    BootLoaded();
    EXPECT_FALSE(ads->ShowInterstitial("GameOver", false, 2));
    EXPECT_EQ(CountLog("Couldn't start inters Ads : Level condition not valid level=2 < 3(condition)"), 1);
    EXPECT_TRUE(ads->ShowInterstitial("GameOver", false, 3));
}

class OnFocusTest : public AdsManagerTest {
protected:
    // Away for `awaySeconds` of real time, then back.
    void LeaveAndReturn(double awaySeconds) {
        rt().Background();
        // The clock has to move between leaving and returning, since the time away is what the
        // focus rules measure.
        engine::Time::AdvanceVirtualRealTime(awaySeconds);
        rt().Foreground();
    }
};

TEST_F(OnFocusTest, OnFocusLevelConditionAppliesUnlessSwitchedOff) {
    platform->remote["start_level_show_interstitial"] = "3";
    // The focus attempt has no caller to pass a level, so it takes the player's level from this
    // stored value.
    PlayerPrefs::SetInt("user_property_level", 2);
    BootLoaded();
    // Ten seconds must pass first, or the return would be refused as too soon after the start.
    Seconds(10);
    int notShown = 0;
    ads::AdsManager::OnInterstitialAdsNotShow = [&](bool) { ++notShown; };

    LeaveAndReturn(2);
    // The attempt runs shortly after the return and not within it, so the tests wait a little
    // before looking.
    Seconds(0.2);
    EXPECT_EQ(CountLog("Couldn't start inters Ads : Level condition not valid level=2 < 3(condition)"), 1);
    EXPECT_EQ(notShown, 1);
    EXPECT_EQ(fake->lastInterstitial->shows, 0);

    // The same trip now shows an ad at level 2. The callback count stays at 1 because it reports
    // refused attempts, not successful ones.
    ads->inFocusIntersLevelCondition = false;
    LeaveAndReturn(2);
    Seconds(0.2);
    EXPECT_EQ(fake->lastInterstitial->shows, 1) << "level not tested";
    EXPECT_EQ(notShown, 1);
    EXPECT_EQ(Norva::NorvaAnalyticTracker::InterstitialLogName, "on_focus");
}

TEST_F(OnFocusTest, FocusFiveSecondsAfterStartIsTooSoon) {
    BootLoaded();
    Seconds(3.2);
    // 3.2 seconds of waiting and 1 second away stay well below the ten-second limit.
    LeaveAndReturn(1);
    Seconds(0.2);
    EXPECT_EQ(CountLog("Show inters fail : Time too soon < 10s"), 1);
    EXPECT_EQ(fake->lastInterstitial->shows, 0);
    EXPECT_EQ(CountLog("OnApplicationFocus:hasFocus=False"), 1);
    EXPECT_EQ(CountLog("OnApplicationPause:pauseStatus=True"), 1);
}

TEST_F(OnFocusTest, BeforeTheKernelIsReadyTheAttemptStops) {
    Boot();
    Frames(1);
    LeaveAndReturn(1);
    Seconds(0.2);
    EXPECT_EQ(CountLog("Show inters fail : Kernel not ready"), 1);
    // The shorter text would also match any other failure reason, so one match means that the
    // attempt ended at the kernel check.
    EXPECT_EQ(CountLog("Show inters fail"), 1);
}

TEST_F(OnFocusTest, AwayLongerThanTheDisposeTimeDropsEveryAdMeasuredInWholeSeconds) {
    platform->remote["seconds_to_dispose_ads"] = "60";
    BootLoaded();
    Seconds(10);
    LeaveAndReturn(90);  // 1 min 30 s: its seconds part alone (30) would stay under 60
    // Checked with no wait in between: the ads are dropped during the return itself, and the slot
    // reads NotStart before any reload can begin.
    EXPECT_EQ(CountLog("Show inters fail :Dispose all ads"), 1);
    EXPECT_EQ(CountLog("RequestNewAds"), 1);
    EXPECT_EQ(admobAdapter->_intersState, State::NotStart);
    EXPECT_EQ(CountEvents("event", "RequestNewAds"), 1);

    // 30 seconds away is below the configured 60, so the count stays at the one disposal from the
    // first trip.
    LeaveAndReturn(30);
    Seconds(0.2);
    EXPECT_EQ(CountLog("Show inters fail :Dispose all ads"), 1);
}

TEST_F(OnFocusTest, AwayMoreThanHalfAnHourShowsNothing) {
    BootLoaded();
    Seconds(10);
    // 1900 seconds is 31 minutes 40 seconds, just past the half hour.
    LeaveAndReturn(1900);
    Seconds(0.2);
    EXPECT_EQ(CountLog("Show inters fail : _applicationOutTime too long"), 1);
    EXPECT_EQ(fake->lastInterstitial->shows, 0);
}

TEST_F(OnFocusTest, ReturnAfterAShortTripShowsTheOnFocusInterstitial) {
    BootLoaded();
    Seconds(10);
    LeaveAndReturn(20);
    EXPECT_EQ(fake->lastInterstitial->shows, 0) << "0.1 s after the return";
    Seconds(0.2);
    EXPECT_EQ(fake->lastInterstitial->shows, 1);
    const eventlog::Event* shown = LastTo("analytics", "show_interstitial");
    ASSERT_NE(shown, nullptr);
    // Both ASSERTs protect the read below from a missing event or an empty parameter list. The
    // placement travels as the first parameter.
    ASSERT_FALSE(shown->params.empty());
    EXPECT_EQ(shown->params[0].text, "on_focus");
}

TEST_F(OnFocusTest, AppLeavingBlocksTheAttemptAndClearsTenSecondsAfter) {
    BootLoaded();
    Seconds(10);
    ads::AdsManager::AppLeaving = true;
    LeaveAndReturn(2);
    Seconds(0.2);
    EXPECT_EQ(CountLog("Couldn't start inters Ads :'AppLeaving:True"), 1);
    // 0.2 + 9.5 = 9.7 seconds after the return the flag still holds. Another 0.6 makes 10.3, past
    // the ten-second clearing.
    Seconds(9.5);
    EXPECT_TRUE(ads::AdsManager::AppLeaving);
    Seconds(0.6);
    EXPECT_FALSE(ads::AdsManager::AppLeaving);
}

class ChoiceTest : public adstest::AdsTest {
protected:
    // Second run: the stored copies of the last fetch name the network.
    void StoredChoice(const std::string& value) {
        // Call this before Boot. The adapters are chosen within the first frame, while this run's
        // fetch is still under way, so the stored copy decides.
        PlayerPrefs::SetString("mediation_platform", value);
        PlayerPrefs::SetString("remote_value_mediation_platform", value);
    }
    std::vector<ads::AdsInstance*> Active() { return ads->_adsInstances; }
};

TEST_F(ChoiceTest, EmptyChoiceTakesTheAdapterMarkedDefault) {
    StubAdapter *first = nullptr, *second = nullptr;
    Boot([&](engine::GameObject* o) {
        first = o->AddComponent<StubAdapter>();
        second = o->AddComponent<adstest::SecondStubAdapter>();
        // The first adapter loses its default mark while the second keeps it, so the result shows
        // that the mark counts for more than component order.
        first->isDefault = false;
    });
    Frames(1);
    ASSERT_EQ(Active().size(), 1u);
    EXPECT_EQ(Active()[0], second);
}

// A name that matches nothing falls back to the first component. An empty choice has no such
// fallback, as EmptyChoiceWithoutDefaultLeavesNoAdapter shows.
TEST_F(ChoiceTest, ChoiceNamingNoNetworkWithoutDefaultTakesTheFirst) {
    StoredChoice("unity");
    StubAdapter *first = nullptr, *second = nullptr;
    Boot([&](engine::GameObject* o) {
        first = o->AddComponent<StubAdapter>();
        second = o->AddComponent<adstest::SecondStubAdapter>();
        first->isDefault = second->isDefault = false;
    });
    Frames(1);
    ASSERT_EQ(Active().size(), 1u);
    EXPECT_EQ(Active()[0], first);
    EXPECT_EQ(CountLog("mediation_platform is unity"), 1);
}

TEST_F(ChoiceTest, EmptyChoiceWithoutDefaultLeavesNoAdapter) {
    Boot([&](engine::GameObject* o) {
        o->AddComponent<StubAdapter>()->isDefault = false;
        o->AddComponent<adstest::SecondStubAdapter>()->isDefault = false;
    });
    Frames(1);
    EXPECT_TRUE(Active().empty());
    EXPECT_FALSE(ads->IsInterstitialAdsReady());
}

TEST_F(ChoiceTest, EveryRemotelyActiveAdapterIsTakenInComponentOrder) {
    StoredChoice("stub");
    StubAdapter *first = nullptr, *second = nullptr;
    Boot([&](engine::GameObject* o) {
        first = o->AddComponent<StubAdapter>();
        second = o->AddComponent<adstest::SecondStubAdapter>();
        // With both marks set the list isn't cut down to one adapter, and its order decides which
        // one is asked first later on.
        first->remoteActive = second->remoteActive = true;
    });
    Frames(1);
    ASSERT_EQ(Active().size(), 2u);
    EXPECT_EQ(Active()[0], first);
    EXPECT_EQ(Active()[1], second);
}

TEST_F(ChoiceTest, IronSourceChoiceLeavesNoAdReadyAndNeverTrulyInitialised) {
    StoredChoice("iron_source");
    // The remote value repeats the stored one, so the fetch that runs during the three seconds
    // can't bring in a different choice.
    platform->remote["mediation_platform"] = "iron_source";
    ads::AdsInstanceIronSource* iron = nullptr;
    Boot([&](engine::GameObject* o) {
        ConfigureIds(o->AddComponent<ads::AdsInstanceAdmob>());
        iron = o->AddComponent<ads::AdsInstanceIronSource>();
        // Without the default mark, this adapter can be picked only through its name.
        iron->isDefault = false;
    });
    Seconds(3);
    ASSERT_EQ(Active().size(), 1u);
    EXPECT_EQ(Active()[0], iron);
    EXPECT_EQ(iron->sdkKey, "93ab2e08c");
    EXPECT_FALSE(fake->initializeRequested()) << "the AdMob adapter is not wired";
    EXPECT_FALSE(ads->IsInterstitialAdsReady());
    EXPECT_FALSE(ads->TrueInitialized());
    EXPECT_TRUE(ads->_readyAdsInstances.empty());
    EXPECT_FALSE(ads->ShowInterstitial("GameOver", false, kAnyLevel));
    // The chosen adapter still counts as a source although it never became ready: the total is 1
    // while the ready list is empty.
    EXPECT_EQ(CountLog("Couldn't start inters Ads : No ads ready, total source =1"), 1);
    EXPECT_EQ(CountLog("Norva no AdsIntance initialized", true), 1);
}

TEST_F(ChoiceTest, AdmobChoiceTakesOnlyTheAdmobAdapter) {
    StoredChoice("admob");
    ads::AdsInstanceAdmob* admob = nullptr;
    Boot([&](engine::GameObject* o) {
        admob = o->AddComponent<ads::AdsInstanceAdmob>();
        ConfigureIds(admob);
        o->AddComponent<ads::AdsInstanceIronSource>();
        o->AddComponent<ads::AdsInstanceMaxLovin>()->isDefault = false;
    });
    Frames(1);
    ASSERT_EQ(Active().size(), 1u);
    EXPECT_EQ(Active()[0], admob);
}

// The key is read when the component is added, so each stored value needs a new object. A
// malformed value falls back to the built-in key.
TEST_F(ChoiceTest, IronSourceKeyComesFromTheSettingWhenValid) {
    PlayerPrefs::SetString(ads::AdsInstanceIronSource::kSdkKeySetting, "0123abcde");
    auto* a = Obj("a")->AddComponent<ads::AdsInstanceIronSource>();
    EXPECT_EQ(a->sdkKey, "0123abcde");
    PlayerPrefs::SetString(ads::AdsInstanceIronSource::kSdkKeySetting, "NOT-A-KEY");
    auto* b = Obj("b")->AddComponent<ads::AdsInstanceIronSource>();
    EXPECT_EQ(b->sdkKey, "93ab2e08c");
    EXPECT_EQ(CountLog("NOT-A-KEY"), 0) << "the key is never written to the log";
}

class StubManagerTest : public adstest::AdsTest {
protected:
    StubAdapter* first = nullptr;
    StubAdapter* second = nullptr;
    void BootStubs() {
        StoredChoice();
        Boot([&](engine::GameObject* o) {
            first = o->AddComponent<StubAdapter>();
            second = o->AddComponent<adstest::SecondStubAdapter>();
            first->remoteActive = second->remoteActive = true;
        });
        // Gives both stubs time to join the ready list, which the tests below rely on.
        Seconds(0.6);
    }
    void StoredChoice() { PlayerPrefs::SetString("mediation_platform", "stub"); }
};

TEST_F(StubManagerTest, SwitchBannerReachesOnlyTheFirstReadyAdapter) {
    BootStubs();
    ASSERT_EQ(ads->_readyAdsInstances.size(), 2u);
    EXPECT_TRUE(ads->TrueInitialized());
    // Both stubs could switch, so the second one staying on its standard banner proves that the
    // call stops at the first.
    first->nativeReady = second->nativeReady = true;
    ads->SwitchBanner(true);
    EXPECT_TRUE(first->native());
    EXPECT_FALSE(second->native());
}

TEST_F(StubManagerTest, NoAdsDestroysBannersPersistsAndDisableRequestsEverythingAgain) {
    BootStubs();
    ads->EnableNoAds();
    EXPECT_EQ(PlayerPrefs::GetInt("NoAds"), 1);
    EXPECT_EQ(first->bannerDestroys, 1);
    EXPECT_EQ(second->bannerDestroys, 1);
    EXPECT_FALSE(first->showBanner);
    // The call still logs its NoAds state but asks no adapter, so the check counter stays at zero.
    ads->CheckShowBanner();
    EXPECT_EQ(first->bannerChecks, 0) << "NoAds blocks banners";
    EXPECT_EQ(CountLog("Norva :CheckShowBanner :NoAds=True"), 1);
    EXPECT_FALSE(ads->ShowInterstitial("GameOver", false, kAnyLevel));

    // Clearing the setting also starts loading again, with exactly one new request for each
    // adapter.
    ads->DisableNoAds();
    EXPECT_EQ(PlayerPrefs::GetInt("NoAds"), 0);
    EXPECT_EQ(first->requestNewAds, 1);
    EXPECT_EQ(second->requestNewAds, 1);
}

TEST_F(StubManagerTest, NoAdsDoesNotBlockRewardedVideos) {
    ads::AdsManager::SetNoAds(true);
    BootStubs();
    // Just the second stub has a video, so the manager must pass over the first one instead of
    // giving up there.
    second->videoReady = true;
    ads->ShowVideoAds([] {}, "shop");
    EXPECT_EQ(first->videoShows, 0);
    EXPECT_EQ(second->videoShows, 1) << "the first ready adapter with a video";
    EXPECT_EQ(CountTo("analytics", "show_video"), 1);
    EXPECT_EQ(CountTo("attribution", "show_video"), 1);
}

TEST_F(StubManagerTest, VideoRequestWithNothingReadyDoesNothing) {
    BootStubs();
    bool rewarded = false;
    ads->ShowVideoAds([&] { rewarded = true; }, "shop");
    // A flag left up here would block later interstitials although no video ever opened.
    EXPECT_FALSE(ads::AdsManager::VideoOpened);
    EXPECT_EQ(CountEvents("event", "show_video"), 0);
    EXPECT_FALSE(rewarded);
}

TEST_F(StubManagerTest, SecondFormPostsTheRecordAndAttributionWithOneParameter) {
    BootStubs();
    Norva::NorvaLogShowInterstitial log;
    log.placement = "custom";
    log.level = 4;
    EXPECT_TRUE(ads->ShowInterstitial(log, false, true));
    EXPECT_EQ(first->interstitialShows, 1);
    EXPECT_EQ(second->interstitialShows, 0);
    const auto events = Events();
    // Records that the event was found. Without it the loop would pass even if no af_ad_view had
    // been posted.
    bool afView = false;
    for (const auto& e : events)
        if (e.name == "af_ad_view") {
            afView = true;
            // The size is asserted before the first element is read. That single parameter carries
            // the name of the show event, not the placement.
            ASSERT_EQ(e.params.size(), 1u);
            EXPECT_EQ(e.params[0].name, "af_adrev_ad_type");
            EXPECT_EQ(e.params[0].text, "show_interstitial");
        }
    EXPECT_TRUE(afView);
    EXPECT_EQ(CountTo("analytics", "show_interstitial"), 1);
    EXPECT_EQ(CountTo("attribution", "show_interstitial"), 1);
}

}  // namespace
