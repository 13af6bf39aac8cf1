#include "screens/bootrap.h"

#include <climits>

#include "game/game_state.h"
#include "game/rules/fire_base_controller2.h"
#include "game/screen_flow.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"
#include "screens/main_ui_controller.h"
#include "screens/screen_sdk.h"

namespace screens {
namespace {
using game::Brava_GameState;
using game::FireBaseController2;
}  // namespace

void Brava_Bootrap::Awake() {
    main = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    Brava_ScreenSdk::ListenKernelLoaded();
    FirstLaunchCheck();
}

void Brava_Bootrap::OnDestroy() {
    if (main == this) main = nullptr;
}

void Brava_Bootrap::FirstLaunchCheck() {
    if (engine::PlayerPrefs::GetInt(kFirstStartup, 0) == 0) {
        isShowHomeAds = false;
        engine::PlayerPrefs::SetInt(kFirstStartup, 1);
    } else {
        isShowHomeAds = true;
    }
}

void Brava_Bootrap::Update() {
    // Once per launch: the main scene is running and the SDK is ready or gave up.
    if (moreAppDone_) return;
    if (engine::SceneManager::activeSceneName() != kMainScene) return;
    Brava_MainUIController* hub = Brava_MainUIController::Main();
    if (!hub || !hub->started()) return;
    if (!Brava_ScreenSdk::KernelLoaded()) return;
    // The first interstitial is only asked for once the SDK is up: without
    // a short wait for it the choice would always fall back to the house-ad
    // panel, and the start-of-app interstitial could never be shown.
    if (WaitsForInterstitial()) {
        interstitialWait_ += engine::Time::unscaledDeltaTime();
        if (interstitialWait_ < kInterstitialWait) return;
    }
    moreAppDone_ = true;
    ShowMoreApp();
}

bool Brava_Bootrap::WaitsForInterstitial() {
    if (!isShowHomeAds || !FireBaseController2::display_home_ads_value) return false;
    if (!FireBaseController2::display_intertitial_ads_value) return false;
    // Only worth waiting when the draw can fall to the interstitial (the
    // house-ad share is r < ratio, so the highest r tells).
    const int total = FireBaseController2::AdsRatioTotal();
    if (FireBaseController2::IsHomeAdsDraw(total > 0 ? total - 1 : 0)) return false;
    return !Brava_ScreenSdk::IsInterstitialAdsReady();
}

void Brava_Bootrap::ShowMoreApp() {
    using State = Brava_GameState::State;
    if (isShowHomeAds && FireBaseController2::display_home_ads_value) {
        const int total = FireBaseController2::AdsRatioTotal();
        const int r = total > 0 ? engine::Random::Range(0, total) : 0;
        const bool houseAd = FireBaseController2::IsHomeAdsDraw(r) && Brava_ScreenSdk::CheckToShowSmartMoreApp();
        if (houseAd || !FireBaseController2::display_intertitial_ads_value || !Brava_ScreenSdk::IsInterstitialAdsReady()) {
            // The SDK may take its time; a player already on another screen keeps it.
            if (Brava_GameState::state == State::Ingame) {
                Brava_ScreenSdk::ShowSmartMoreApp();
                game::ScreenFlow::On(game::ScreenFlow::FlowEvent::HouseAdShown);
            }
            return;
        }
        Brava_ScreenSdk::ShowInterstitial("OnStartApp", false, INT_MAX);
    }
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::StartOfferEnded);
}

void Brava_Bootrap::Open() {
    auto op = engine::SceneManager::LoadSceneAsync(kMainScene);
    if (op) op->allowSceneActivation = true;
}

void Brava_Bootrap::PolicyBtn() { engine::Application::OpenURL(FireBaseController2::url_privacy_policy_value); }

void Brava_Bootrap::EnableBannerFrame(bool enable) {
    if (bannerFrame) bannerFrame->SetActive(enable);
}

void Brava_Bootrap::SetBannerFrameRect(float bannerHeight) {
    if (bannerFrameRect) bannerFrameRect->anchoredPosition = {0, bannerHeight - frameBannerFullSize * 0.5f};
}

}  // namespace screens
