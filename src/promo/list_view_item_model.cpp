/*
 * Handles one icon of the more-apps row: its tap and its picture. LoadSprite takes the picture
 * from the game's own sprites, from the registry of fetched pictures or from a download, in that
 * order, and sets hasPicture_ once one is shown. A finished download enters the registry, so
 * another icon with the same address needs no second fetch.
 */
#include "promo/list_view_item_model.h"

#include "platform/engine/application.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"
#include "platform/net/picture_fetcher.h"
#include "platform/net/picture_registry.h"
#include "sdk/remote_config/fire_base_controller.h"

namespace promo {

Brava_ListViewItemModel::Brava_ListViewItemModel() = default;
Brava_ListViewItemModel::~Brava_ListViewItemModel() { *alive_ = false; }

void Brava_ListViewItemModel::IconClick() {
    // An icon without a store address ignores the tap and logs nothing.
    if (url_store.empty()) return;
    remote_config::FireBaseController::LogEvent("click_list_view_ads", "app_name", app_name);
    remote_config::FireBaseController::LogEvent("click_list_view_ads", "url_store", url_store);
    engine::Application::OpenURL(url_store);
}

void Brava_ListViewItemModel::LoadSprite() {
    if (url_image.empty()) return;
    BP_ASSERT(app_icon, "Brava_ListViewItemModel needs its app_icon set by the icon template");
    if (url_image.find("://") == std::string::npos) {
        // Not an address: the name of one of the game's own pictures (the built-in list's icons).
        app_icon->sprite = url_image;
        hasPicture_ = true;
        return;
    }
    const std::string kept = net::PictureRegistry::NameForUrl(url_image);
    if (net::PictureRegistry::Has(kept)) {
        app_icon->sprite = kept;
        hasPicture_ = true;
        return;
    }
    if (!pictures) {
        if (!fetcher_) fetcher_ = std::make_unique<net::PictureFetcher>();
        pictures = fetcher_.get();
    }
    std::weak_ptr<bool> alive = alive_;
    const std::string url = url_image;
    // A failure is logged by the fetcher; the icon keeps the template's picture.
    pictures->Fetch(url, [this, alive, url](net::PictureResult result) {
        auto a = alive.lock();
        // The address is compared again because url_image may have changed during the download; a
        // late picture must not replace the newer one.
        if (!a || !*a || !result.ok() || url != url_image) return;
        const std::string name = net::PictureRegistry::NameForUrl(url);
        net::PictureRegistry::Put(name, result.picture);
        app_icon->sprite = name;
        hasPicture_ = true;
    });
}

void Brava_ListViewItemModel::OnDestroy() {
    *alive_ = false;
    // Cleared first, as it may point at the fetcher destroyed next.
    pictures = nullptr;
    fetcher_.reset();
}

}  // namespace promo
