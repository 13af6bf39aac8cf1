#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/admob/fake_mobile_ads.h"
#include "platform/admob/mobile_ads.h"
#include "platform/engine/main_thread_queue.h"
#include "sdk/ads/ads_instance.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/remote_config/remote_fixture.h"

namespace adstest {

// An adapter without a network: it reports itself initialised when wired
// (unless told not to) and records what the manager asks of it.
class StubAdapter : public ads::AdsInstance {
public:
    std::string name = "StubAdapter";
    bool remoteActive = false;
    bool reportsInitialized = true;
    bool interstitialReady = true;
    bool videoReady = false;
    bool nativeReady = false;
    bool bannerShowing = false;
    int interstitialShows = 0, videoShows = 0, bannerChecks = 0, bannerDestroys = 0, requestNewAds = 0;
    int hideBanner = 0, showBanner_ = 0, hideNative = 0, showNative = 0;

    void SetupAction(int index, std::shared_ptr<kernel::IntAction> a, std::shared_ptr<kernel::BooleanAction> b,
                     std::shared_ptr<kernel::BaseAction<>> c, std::shared_ptr<kernel::BooleanAction> d,
                     bool e) override {
        ads::AdsInstance::SetupAction(index, a, b, c, d, e);
        if (reportsInitialized) InitializedEvent->Invoke(index);
    }
    void ShowVideoAds() override { ++videoShows; }
    void LoadVideoAds() override {}
    bool IsVideoAdsReady() override { return videoReady; }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial(bool) override { ++interstitialShows; }
    void CheckShowBanner() override { ++bannerChecks; }
    bool BannerIsShowing() override { return bannerShowing; }
    bool IntersIsShowing() override { return false; }
    bool VideoIsShowing() override { return false; }
    void DestroyBanner() override { ++bannerDestroys; }
    bool IsInitialized() override { return reportsInitialized; }
    void HideBanner() override { ++hideBanner; }
    void ShowBanner() override { ++showBanner_; }
    void HideNativeBanner() override { ++hideNative; }
    void ShowNativeBanner() override { ++showNative; }
    bool IsNativeReady() override { return nativeReady; }
    bool IsRemoteActive() override { return remoteActive; }
    void RequestNewAds() override { ++requestNewAds; }
    void ShowDebugger() override {}
    std::string TypeName() const override { return name; }
};

class SecondStubAdapter : public StubAdapter {};

// The SDK object as a scene builds it (remote config, Firebase service, the
// ads manager with its adapters, the kernel) on a scripted Firebase platform
// and a scriptable ad SDK.
class AdsTest : public sdktest::RemoteTest {
protected:
    std::shared_ptr<admob::FakeMobileAds> fake;
    ads::AdsManager* ads = nullptr;
    ads::AdsInstanceAdmob* admobAdapter = nullptr;
    std::vector<eventlog::Event> last_;
    // Runs on the remote-config component before the object starts.
    std::function<void(remote_config::RemoteConfigController&)> remoteSetup;

    void SetUp() override {
        RemoteTest::SetUp();
        ads::AdsManager::ResetStatics();
        fake = std::make_shared<admob::FakeMobileAds>();
        admob::MobileAds::SetInstance(fake);
        platform->remote = {{"interstitial_time_gap", "30"},
                            {"start_level_show_interstitial", "0"},
                            {"seconds_to_dispose_ads", "100000"},
                            {"load_native_ads", "true"},
                            {"mediation_platform", "admob"}};
    }
    void TearDown() override {
        RemoteTest::TearDown();
        engine::MainThreadQueue::Clear();
        admob::MobileAds::SetInstance(nullptr);
        ads::AdsManager::ResetStatics();
    }

    // Events of one channel ("analytics", "attribution") with that name.
    int CountTo(const std::string& to, const std::string& name) {
        int n = 0;
        for (const auto& e : Events())
            if (e.to == to && e.kind == "event" && e.name == name) ++n;
        return n;
    }
    const eventlog::Event* LastTo(const std::string& to, const std::string& name) {
        last_ = Events();
        for (auto it = last_.rbegin(); it != last_.rend(); ++it)
            if (it->to == to && it->kind == "event" && it->name == name) return &*it;
        return nullptr;
    }

    static void ConfigureIds(ads::AdsInstanceAdmob* a) {
        a->bannerId = "ca-app-pub-1111111111111111/1000000001";
        a->interstitialId = "ca-app-pub-1111111111111111/2000000002";
        a->videoId = "ca-app-pub-1111111111111111/3000000003";
        a->openId = "ca-app-pub-1111111111111111/4000000004";
        a->nativeBannerId = "ca-app-pub-1111111111111111/5000000005";
    }

    // Builds and starts the SDK object; `adapters` adds the ad adapters
    // (by default one AdMob adapter with ids).
    void Boot(const std::function<void(engine::GameObject*)>& adapters = {}) {
        go = Obj("SDK");
        go->SetActive(false);
        rc = go->AddComponent<remote_config::RemoteConfigController>();
        rc->defaultConfigs.emplace_back(remote_config::RemoteConfigKey::mediation_platform, "");
        if (remoteSetup) remoteSetup(*rc);
        fb = go->AddComponent<remote_config::FireBaseController>();
        fb->remoteConfigController = rc;
        ads = go->AddComponent<ads::AdsManager>();
        if (adapters) {
            adapters(go);
        } else {
            admobAdapter = go->AddComponent<ads::AdsInstanceAdmob>();
            ConfigureIds(admobAdapter);
        }
        kernel = go->AddComponent<kernel::Kernel>();
        kernel->fireBase = fb;
        go->SetActive(true);
    }

    // Boots with the AdMob adapter and lets every slot load once.
    void BootLoaded() {
        Boot();
        Seconds(0.6);  // fetched, kernel ready, adapters wired, SDK initialising
        fake->CompleteInitialize();
        Seconds(1.2);  // initialised, every slot requested and loaded
    }
};

}  // namespace adstest
