/*
 * Reads the two remote ad lists, decides whether the panel is worth showing, and deals the ads out
 * to its slots. Both the delayed call from Start and CheckToShowSmartMoreApp lead to
 * GetInfoAdsFromFirebase, whichever comes first, and isLoaded keeps either from reading again
 * after a success. ShowSmartMoreApp activates the panel and fills it from the lists held at that
 * moment. Each fill draws a new plan from the stored clicked list, so the apps can differ from one
 * showing to the next.
 */
#include "promo/home_ads_ctr.h"

#include <memory>

#include "game/game_state.h"
#include "game/rules/fire_base_controller2.h"
#include "game/screen_flow.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"
#include "platform/net/picture_fetcher.h"
#include "promo/ads_item.h"
#include "promo/house_ads_rules.h"
#include "promo/promo_keys.h"
#include "sdk/remote_config/fire_base_controller.h"

namespace promo {
namespace {
constexpr const char* kNoPanel = "Brava_HomeAdsCtr needs its SmartMoreApp panel set by the panel builder";
constexpr const char* kNoSmallSlot = "Brava_HomeAdsCtr needs every entry of listSmallAds set by the panel builder";
}  // namespace

// Defined here, where PictureFetcher is a complete type; the header only declares it, and
// destroying the unique_ptr needs the full class.
Brava_HomeAdsCtr::Brava_HomeAdsCtr() = default;
Brava_HomeAdsCtr::~Brava_HomeAdsCtr() = default;

void Brava_HomeAdsCtr::Awake() {
    if (instance && instance != this) {
        // One panel controller per run: a second copy (a scene loaded again) goes.
        duplicate_ = true;
        if (SmartMoreApp) SmartMoreApp->SetActive(false);
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void Brava_HomeAdsCtr::Start() {
    if (duplicate_) return;
    Brava_HomeAdsCtr* self = this;
    // The pointer is compared with `instance` before it is used, so a call that outlives this
    // controller touches nothing.
    loadCall_ = engine::Tweens::DelayedCall(loadDelay, [self] {
        if (instance != self) return;
        if (!self->isLoaded) self->GetInfoAdsFromFirebase();
    });
}

void Brava_HomeAdsCtr::OnDestroy() {
    loadCall_.Kill();
    // The slots only borrow pictures_, so their pointers are cleared before it is destroyed; a
    // slot that loads afterwards falls back on its own fetcher.
    if (bigAds) bigAds->pictures = nullptr;
    for (AdsItem* item : listSmallAds)
        if (item) item->pictures = nullptr;
    pictures_.reset();
    // A duplicate being destroyed must not clear the pointer to the controller that stays.
    if (instance == this) instance = nullptr;
}

void Brava_HomeAdsCtr::GetInfoAdsFromFirebase() {
    auto& lists = adsinfo.smart_more_app;
    ParseJsonData(lists.list_big_ad, game::FireBaseController2::list_big_ads_value);
    ParseJsonData(lists.list_small_ad, game::FireBaseController2::list_small_ads_value);
    // One filled list is not enough: with ads in the big list and none in the small one, isLoaded
    // stays false and the next CheckToShowSmartMoreApp reads both again. The fill here matters
    // when the panel is already open, since LoadSmartMoreApp returns at once otherwise.
    if (!lists.list_big_ad.empty() && !lists.list_small_ad.empty()) {
        LoadSmartMoreApp();
        isLoaded = true;
    } else {
        isLoaded = false;
    }
}

void Brava_HomeAdsCtr::ParseJsonData(std::vector<MoreApp::AdsItemType2>& list, const std::string& json) {
    const HouseAdsParse parse = ParseHouseAds(list, json);
    if (!parse.error.empty()) engine::Log::Error(parse.error);
}

bool Brava_HomeAdsCtr::CheckToShowSmartMoreApp() {
    // Asked before the delayed read has run: read the lists now rather than
    // answer from lists that were never looked at.
    if (!isLoaded) GetInfoAdsFromFirebase();
    engine::Log::Info("CheckToShowSmartMoreApp");
    const auto& lists = adsinfo.smart_more_app;
    const bool show = HasSomethingToShow(lists.list_big_ad, lists.list_small_ad,
                                         engine::PlayerPrefs::GetString(kClickedListKey, ""));
    engine::Log::Info(std::string("CheckToShowSmartMoreApp: ") + (show ? "True" : "False"));
    return show;
}

void Brava_HomeAdsCtr::ShowSmartMoreApp() {
    BP_ASSERT(SmartMoreApp, kNoPanel);
    // Activation comes first because LoadSmartMoreApp fills nothing unless the panel is active in
    // the hierarchy.
    SmartMoreApp->SetActive(true);
    LoadSmartMoreApp();
    remote_config::FireBaseController::LogEvent("show_more_app");
}

void Brava_HomeAdsCtr::HideSmartMoreApp() {
    BP_ASSERT(SmartMoreApp, kNoPanel);
    SmartMoreApp->SetActive(false);
    // Sent after the panel is hidden, so whatever handles the event already finds panelShown()
    // false.
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::HouseAdClosed);
}

bool Brava_HomeAdsCtr::panelShown() const { return SmartMoreApp && SmartMoreApp->activeInHierarchy(); }

void Brava_HomeAdsCtr::LoadSmartMoreApp() {
    if (!panelShown()) return;
    engine::Log::Info("LoadSmartMoreApp");
    const auto& lists = adsinfo.smart_more_app;
    const SlotPlan plan = PlanSlots(lists.list_big_ad, lists.list_small_ad,
                                    engine::PlayerPrefs::GetString(kClickedListKey, ""), listSmallAds.size(),
                                    [](int count) { return engine::Random::Range(0, count); });
    BP_ASSERT(bigAds, "Brava_HomeAdsCtr needs its bigAds set by the panel builder");
    // Made on the first fill and handed out before any SetInfo, which starts the picture load at
    // once; a slot without a fetcher would create its own.
    if (!pictures_) pictures_ = std::make_unique<net::PictureFetcher>();
    if (!bigAds->pictures) bigAds->pictures = pictures_.get();
    for (AdsItem* item : listSmallAds) {
        BP_ASSERT(item, kNoSmallSlot);
        if (!item->pictures) item->pictures = pictures_.get();
    }
    // A slot shows once it has an app; one never filled stays out of sight.
    if (plan.big) {
        bigAds->gameObject()->SetActive(true);
        bigAds->SetInfo(lists.list_big_ad[*plan.big]);
    }
    for (size_t slot = 0; slot < plan.small.size(); ++slot) {
        AdsItem* item = listSmallAds[slot];
        item->gameObject()->SetActive(true);
        item->SetInfo(lists.list_small_ad[plan.small[slot]]);
    }
    CentreShownSmallSlots();
}

void Brava_HomeAdsCtr::CentreShownSmallSlots() {
    if (smallSpacing <= 0) return;
    std::vector<engine::RectTransform*> shown;
    for (AdsItem* item : listSmallAds)
        if (item && item->gameObject()->activeSelf())
            if (auto* rt = item->gameObject()->GetComponent<engine::RectTransform>()) shown.push_back(rt);
    // Centres the row on x = 0. With a spacing of 200, three slots give middle 1 and stand at
    // -200, 0 and 200; two give 0.5 and stand at -100 and 100. The size is cast before 1 is
    // subtracted, so an empty row gives -0.5 instead of wrapping around.
    const float middle = (static_cast<float>(shown.size()) - 1) * 0.5f;
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->anchoredPosition.x = (static_cast<float>(i) - middle) * smallSpacing;
}

}  // namespace promo
