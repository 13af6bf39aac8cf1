/*
 * Runs one house-ad slot from fill to tap. SetInfo wipes the previous app, starts the picture load
 * and schedules the delayed call that supplies address and title; until that call runs, ImageClick
 * finds both empty and does nothing. Picture and delayed call finish independently, so a slot can
 * go live while it still shows its placeholder. Both callbacks carry alive_ and the fill's
 * generation_, and do nothing once the slot is gone or filled again.
 */
#include "promo/ads_item.h"

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"
#include "platform/net/picture_fetcher.h"
#include "platform/net/picture_registry.h"
#include "promo/house_ads_rules.h"
#include "promo/promo_keys.h"
#include "sdk/remote_config/fire_base_controller.h"

namespace promo {
namespace {
// The flag turns false in OnDestroy, when the object may still exist, and the weak pointer expires
// with the object itself, so both are checked.
bool Alive(const std::weak_ptr<bool>& alive) {
    auto p = alive.lock();
    return p && *p;
}
}  // namespace

AdsItem::AdsItem() = default;
AdsItem::~AdsItem() { *alive_ = false; }

void AdsItem::RequireParts() const {
    BP_ASSERT(AppImage && titleText && download && Loading,
              "AdsItem needs its AppImage, titleText, download and Loading set by the panel builder");
}

void AdsItem::SetInfo(const MoreApp::AdsItemType2& ads) {
    RequireParts();
    // Taken on the first fill only: by a second fill AppImage may already show an app's picture,
    // which would then become the placeholder.
    if (!placeholderKept_) {
        placeholder_ = AppImage->sprite;
        placeholderKept_ = true;
    }
    // A slot that is filled again starts over, so picture, title and address
    // always belong to the same app.
    ++generation_;
    liveCall_.Kill();
    isLoaded = false;
    done_ = false;
    AppStoreUrl.clear();
    AppTitle.clear();
    hasPicture_ = false;
    AppImage->sprite = placeholder_;
    titleText->text.clear();
    download->gameObject()->SetActive(false);
    Loading->SetActive(true);

    imageUrl = ads.imageUrl;
    numberClick = ads.numberClick;
    // Has to follow the reset above: a picture already in the registry is set at once, and the
    // placeholder would otherwise overwrite it.
    LoadSprite();

    const unsigned fill = generation_;
    std::weak_ptr<bool> alive = alive_;
    // Address and title are copied into the call, because `ads` is only a reference and may be
    // gone when the delay ends.
    liveCall_ = engine::Tweens::DelayedCall(liveDelay, [this, alive, fill, storeUrl = ads.storeUrl,
                                                         title = ads.title] {
        if (!Alive(alive) || fill != generation_) return;
        isLoaded = true;
        AppStoreUrl = storeUrl;
        download->gameObject()->SetActive(true);
        AppTitle = title;
        titleText->text = title;
    });
}

void AdsItem::LoadSprite() {
    if (imageUrl.empty()) return;
    RequireParts();
    // The same picture shown before is not fetched again.
    const std::string kept = net::PictureRegistry::NameForUrl(imageUrl);
    if (net::PictureRegistry::Has(kept)) {
        AppImage->sprite = kept;
        hasPicture_ = true;
        return;
    }
    if (!pictures) {
        if (!fetcher_) fetcher_ = std::make_unique<net::PictureFetcher>();
        pictures = fetcher_.get();
    }
    const unsigned fill = generation_;
    const std::string url = imageUrl;
    std::weak_ptr<bool> alive = alive_;
    // The fetcher writes the failure's text to the log; the slot keeps its
    // placeholder and still works as a link.
    pictures->Fetch(url, [this, alive, fill, url](net::PictureResult result) {
        if (!Alive(alive) || fill != generation_ || !result.ok()) return;
        const std::string name = net::PictureRegistry::NameForUrl(url);
        net::PictureRegistry::Put(name, result.picture);
        AppImage->sprite = name;
        hasPicture_ = true;
    });
}

void AdsItem::ImageClick() {
    if (!AppStoreUrl.empty()) {
        remote_config::FireBaseController::LogEvent("click_more_app", "app_link", AppStoreUrl);
        // The count is stored under the address itself, so ads with the same address share one
        // count.
        const int previous = engine::PlayerPrefs::GetInt(AppStoreUrl, 0);
        const ClickResult click =
            ApplyClick(engine::PlayerPrefs::GetString(kClickedListKey, ""), AppStoreUrl, previous, numberClick);
        engine::PlayerPrefs::SetInt(AppStoreUrl, click.count);
        if (click.nowClicked) engine::PlayerPrefs::SetString(kClickedListKey, click.clickedList);
        engine::Application::OpenURL(AppStoreUrl);
    }
    if (!AppTitle.empty()) remote_config::FireBaseController::LogEvent("click_more_app", "app_title", AppTitle);
}

void AdsItem::Update() {
    if (isLoaded && !done_) {
        done_ = true;
        RequireParts();
        Loading->SetActive(false);
    }
}

void AdsItem::OnDestroy() {
    *alive_ = false;
    liveCall_.Kill();
    // `pictures` may point at the slot's own fetcher, so it is cleared before that fetcher is
    // destroyed.
    pictures = nullptr;
    fetcher_.reset();
}

}  // namespace promo
