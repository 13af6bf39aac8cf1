/*
 * Builds the row of app icons from a JSON list, either the built-in one or a remote value that
 * replaces it. After loadDelay, ApplyRemoteList settles which text to use and ParseJsonData asks
 * PlanIconRow for the icons, then replaces the old ones with fresh copies of the template. Icons
 * share one picture fetcher owned here and are registered as tap targets, so both ties are undone
 * on teardown.
 */
#include "promo/list_view_ads_ctr.h"

#include "effects/icon_eff_ctr.h"
#include "game/rules/fire_base_controller2.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"
#include "platform/net/picture_fetcher.h"
#include "promo/list_view_item_model.h"
#include "promo/list_view_rules.h"

namespace promo {

Brava_ListViewAdsCtr::Brava_ListViewAdsCtr() = default;
Brava_ListViewAdsCtr::~Brava_ListViewAdsCtr() = default;

// With several rows the last one to wake is the current one, and only its delayed load goes ahead.
void Brava_ListViewAdsCtr::Awake() { current_ = this; }

void Brava_ListViewAdsCtr::Start() {
    Brava_ListViewAdsCtr* self = this;
    loadCall_ = engine::Tweens::DelayedCall(loadDelay, [self] {
        if (current_ != self) return;
        self->ApplyRemoteList();
    });
}

void Brava_ListViewAdsCtr::OnDestroy() {
    loadCall_.Kill();
    for (auto* model : listViewAds) {
        if (!model) continue;
        // Registrations and borrowed fetcher pointers are dropped before the fetcher is freed, so
        // no icon is left pointing at it.
        engine::TapTargets::Unregister(model->gameObject());
        model->pictures = nullptr;
    }
    pictures_.reset();
    if (current_ == this) current_ = nullptr;
}

void Brava_ListViewAdsCtr::ApplyRemoteList() {
    const std::string& remote = game::FireBaseController2::list_view_ads_value;
    // An empty remote value means nothing was fetched: the built-in list stays.
    if (!remote.empty() && JsonData != remote) {
        JsonData = remote;
        engine::Log::Info("ListViewAds Changed");
    } else {
        engine::Log::Info("ListViewAds Not Change");
    }
    // Runs even when the text did not change, because this is what first builds the row from the
    // built-in list.
    LoadAdsFromFirebase();
}

void Brava_ListViewAdsCtr::LoadAdsFromFirebase() {
    if (JsonData.empty()) return;
    engine::Log::Info("LoadAdsFromFirebase");
    ParseJsonData();
}

void Brava_ListViewAdsCtr::ClearIcons() {
    for (auto* model : listViewAds) {
        if (!model) continue;
        // The tap registration goes first, while the icon object still exists.
        engine::TapTargets::Unregister(model->gameObject());
        engine::GameObject::Destroy(model->gameObject());
    }
    listViewAds.clear();
}

void Brava_ListViewAdsCtr::ParseJsonData() {
    const IconRowPlan plan = PlanIconRow(JsonData, [](int count) { return engine::Random::Range(0, count); });
    if (!plan.error.empty()) engine::Log::Error(plan.error);
    // The current icons are cleared only after this test, so a plan without a change leaves the
    // row as it is.
    if (!plan.changed) return;
    ClearIcons();
    BP_ASSERT(m_RectContentHorizontal && iconTemplate,
              "Brava_ListViewAdsCtr needs its m_RectContentHorizontal and iconTemplate set by the row builder");

    engine::GameObject* content = m_RectContentHorizontal->gameObject();
    // Counts icons actually built, not entries read. A skipped entry therefore leaves no gap in
    // the positions or in the "list_icon" numbering.
    size_t k = 0;
    for (const ListViewEntry& entry : plan.icons) {
        engine::GameObject* icon = engine::Instantiate(iconTemplate, content);
        if (!icon) continue;
        icon->transform().SetLocalScale({kIconScale, kIconScale, kIconScale});
        icon->transform().SetLocalPosition({IconX(k), 0, 0});
        if (auto* rect = icon->GetComponent<engine::RectTransform>()) {
            // Placed from the content's left edge, centred vertically.
            rect->anchorMin = rect->anchorMax = {0, 0.5f};
            rect->anchoredPosition = {IconX(k), 0};
        }
        auto* model = icon->GetComponent<Brava_ListViewItemModel>();
        // An icon without its model could neither load a picture nor be tracked for cleanup, so it
        // is removed at once.
        if (!model) {
            engine::GameObject::Destroy(icon);
            continue;
        }
        model->app_name = entry.app_name;
        model->url_image = entry.url_image;
        model->url_store = entry.url_store;
        model->type_app = entry.type_app;
        if (model->nameText) model->nameText->text = entry.app_name;
        listViewAds.push_back(model);
        if (auto* effect = icon->GetComponent<effects::Brava_IconEffCtr>()) {
            // Neighbouring icons pulse out of step; the pulse restarts to take the new delay.
            effect->delayStart = static_cast<float>(k % 4) + 1;
            if (icon->activeSelf()) {
                icon->SetActive(false);
                icon->SetActive(true);
            }
        }
        engine::TapTargets::Register("list_icon" + std::to_string(k), icon);
        if (!pictures_) pictures_ = std::make_unique<net::PictureFetcher>();
        model->pictures = pictures_.get();
        // Called last, once the image address and the shared fetcher are in place.
        model->LoadSprite();
        ++k;
    }
    // Only icons that were built widen the content; with none, it falls back to one kRowWidthStep.
    if (plan.width) m_RectContentHorizontal->sizeDelta.x = k > 0 ? RowWidth(k) : kRowWidthStep;
}

}  // namespace promo
