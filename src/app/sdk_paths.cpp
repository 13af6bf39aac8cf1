/*
 * Turns scripted ad, login and developer-panel requests into calls on the running SDK objects, and
 * writes SDK state into a dump. The services are looked up afresh in each call; where one is
 * required and missing, the function fills `error` and returns false without acting. True means
 * only that the request was handed over, not that an ad appeared or a login succeeded.
 * AddSdkFields requires neither service and writes defaults instead.
 */
#include "app/sdk_paths.h"

#include <cmath>

#include "platform/admob/sim_ad_overlay.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/time.h"
#include "platform/facebook/facebook_sdk.h"
#include "platform/facebook/local_facebook.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/analytics/facebook_controller.h"
#include "sdk/kernel/kernel.h"

namespace app::bridge {
namespace {
using json::JsonValue;

ads::AdsManager* Manager(std::string& error) {
    ads::AdsManager* manager = kernel::Kernel::ResolveDirty<ads::AdsManager>();
    if (!manager) error = "the ads manager is not running";
    return manager;
}

Norva::FacebookController* Facebook(std::string& error) {
    Norva::FacebookController* fb = kernel::Kernel::ResolveDirty<Norva::FacebookController>();
    if (!fb) error = "the login service is not running";
    return fb;
}

bool Shown(const char* tapName) {
    const engine::GameObject* o = engine::TapTargets::Find(tapName);
    return o && o->activeInHierarchy();
}

// The first ready adapter: the one the manager's single-adapter operations use.
ads::AdsInstance* FirstReady(ads::AdsManager& m) {
    return m._readyAdsInstances.empty() ? nullptr : m._readyAdsInstances.front();
}
}  // namespace

bool ShowRewarded(const std::string& placement, std::function<void()> onReward, std::string& error) {
    ads::AdsManager* manager = Manager(error);
    if (!manager) return false;
    manager->ShowVideoAds(std::move(onReward), placement);
    return true;
}

std::string AdClickTarget() {
    // List order is the priority: with ad_banner and ad_native both showing and ad_body not, the
    // result is "ad_banner".
    for (const char* name : {"ad_body", "ad_banner", "ad_native"})
        if (Shown(name)) return name;
    return {};
}

bool Login(bool cancel, std::string& error) {
    Norva::FacebookController* fb = Facebook(error);
    if (!fb) return false;
    if (cancel) {
        auto* local = dynamic_cast<facebook::LocalFacebook*>(&facebook::FB::Instance());
        if (!local) {
            error = "login cancel needs the local login service";
            return false;
        }
        // Must come before LoginWithFacebook, since it acts on the next login. Both failure
        // returns lie above it, so a refused request leaves no cancel waiting for a later login.
        local->CancelNextLogin();
    }
    fb->LoginWithFacebook();
    return true;
}

bool Logout(std::string& error) {
    Norva::FacebookController* fb = Facebook(error);
    if (!fb) return false;
    fb->LogOut();
    return true;
}

bool DevOperation(const std::string& name, const std::string& arg, std::string& error) {
    ads::AdsManager* m = Manager(error);
    if (!m) return false;
    using Op = void (*)(ads::AdsManager&, bool on);
    // Lambdas without captures convert to plain function pointers, so the table is built once and
    // each entry gets the manager as an argument. A name missing here ends at the error below,
    // even if DevOperations lists it.
    static const std::pair<const char*, Op> ops[] = {
        {"noads", [](ads::AdsManager& a, bool on) { on ? a.EnableNoAds() : a.DisableNoAds(); }},
        {"native", [](ads::AdsManager& a, bool on) { a.SwitchBanner(on); }},
        // The adapter's own hide and show, as a panel's banner toggle calls them.
        {"banner",
         [](ads::AdsManager& a, bool on) {
             // Without a ready adapter this does nothing, yet DevOperation still returns true.
             if (ads::AdsInstance* first = FirstReady(a)) on ? first->ShowBanner() : first->HideBanner();
         }},
        {"hide_native", [](ads::AdsManager& a, bool) { a.HideNative(); }},
        {"destroy_banner", [](ads::AdsManager& a, bool) { a.DestroyBanner(); }},
        {"check_banner", [](ads::AdsManager& a, bool) { a.CheckShowBanner(); }},
        {"start_banner", [](ads::AdsManager& a, bool) { a.StartEnableBanner(); }},
        // Nothing in the game holds banners back; a panel may, until start_banner.
        {"not_show_banner", [](ads::AdsManager&, bool) { ads::AdsManager::NotShowBanner = true; }},
        {"clear_ads", [](ads::AdsManager& a, bool) { a.ClearAds(); }},
        {"test_ads", [](ads::AdsManager& a, bool) { a.EnableTestAdsThenClearAds(); }},
        // The first ready adapter takes the test units as its own defaults.
        {"fill_test_ids",
         [](ads::AdsManager& a, bool) {
             if (ads::AdsInstance* first = FirstReady(a)) first->FillTestAdsId();
         }},
        {"show_ids", [](ads::AdsManager& a, bool) { a.ShowAdsIds(); }},
        {"inspector", [](ads::AdsManager& a, bool) { a.ShowDebugInspector(); }},
    };
    for (const auto& [opName, op] : ops) {
        if (name != opName) continue;
        // Any other word, or none, counts as off: "noads" with "on" calls EnableNoAds, with "off"
        // or an empty argument DisableNoAds. Entries with an unnamed bool ignore it.
        op(*m, arg == "on" || arg == "show");
        return true;
    }
    error = "no developer operation is called '" + name + "'";
    return false;
}

void AddSdkFields(JsonValue& dump) {
    // Starts from an "ads" object already in the dump so that its other fields survive; the result
    // is put back below. The variable does not hide the namespace in `ads::AdsManager`, because
    // lookup before `::` skips variables.
    JsonValue ads = dump.Has("ads") ? dump.Get("ads") : JsonValue::Object();
    JsonValue flags = JsonValue::Object();
    flags.Set("AppLeaving", JsonValue::Bool(ads::AdsManager::AppLeaving));
    flags.Set("VideoOpened", JsonValue::Bool(ads::AdsManager::VideoOpened));
    flags.Set("OpenAdsOrInterstitialOpened", JsonValue::Bool(ads::AdsManager::OpenAdsOrInterstitialOpened));
    flags.Set("BannerOpened", JsonValue::Bool(ads::AdsManager::BannerOpened));
    flags.Set("NotShowBanner", JsonValue::Bool(ads::AdsManager::NotShowBanner));
    flags.Set("NoAds", JsonValue::Bool(ads::AdsManager::NoAds()));
    ads.Set("flags", flags);
    // These stay false when there is no manager. Without a ready adapter only videoReady can be
    // true, as it belongs to the manager.
    bool native = false, testAds = false, videoReady = false;
    if (auto* m = kernel::Kernel::ResolveDirty<ads::AdsManager>()) {
        if (ads::AdsInstance* a = FirstReady(*m)) {
            native = a->native();
            testAds = a->testAds;
        }
        videoReady = m->isVideoReady;
    }
    // The page the simulated network covers the game with, by its title.
    std::string page;
    if (const engine::GameObject* overlay = engine::GameObject::Find(admob::SimAdOverlay::kObjectName))
        if (const auto* sim = overlay->GetComponent<admob::SimAdOverlay>()) page = sim->fullScreenTitle();
    ads.Set("page", JsonValue::String(page));
    ads.Set("native", JsonValue::Bool(native));
    ads.Set("testAds", JsonValue::Bool(testAds));
    ads.Set("videoReady", JsonValue::Bool(videoReady));
    dump.Set("ads", ads);
    JsonValue login = JsonValue::Object();
    login.Set("loggedIn", JsonValue::Bool(facebook::FB::Instance().IsLoggedIn()));
    dump.Set("login", login);
    // Three decimals, rounded in double so a float's tail disappears: 0.3f widens to about
    // 0.30000001, becomes 300 after scaling and rounding, and is written as 0.3.
    dump.Set("timeScale", JsonValue::Number(std::round(static_cast<double>(engine::Time::timeScale()) * 1000) / 1000));
}

}  // namespace app::bridge
