/*
 * Builds a JSON picture of the promotion from the live panel controller and the icon row. Either
 * may be absent: its keys are then left out, and with neither the result is null.
 */
#include "promo/promo_debug.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "promo/ads_item.h"
#include "promo/home_ads_ctr.h"
#include "promo/list_view_ads_ctr.h"
#include "promo/list_view_item_model.h"

namespace promo::debug {
namespace {

// A missing slot gives a null value in place of an object. "shown" is read through the hierarchy,
// so it concerns the slot together with its parents, not its own switch alone.
json::JsonValue Slot(const AdsItem* item) {
    if (!item) return {};
    auto o = json::JsonValue::Object();
    o.Set("shown", json::JsonValue::Bool(item->gameObject()->activeInHierarchy()));
    o.Set("title", json::JsonValue::String(item->AppTitle));
    o.Set("storeUrl", json::JsonValue::String(item->AppStoreUrl));
    o.Set("loaded", json::JsonValue::Bool(item->isLoaded));
    o.Set("picture", json::JsonValue::Bool(item->hasPicture()));
    return o;
}

}  // namespace

json::JsonValue MoreAppDump() {
    const Brava_HomeAdsCtr* ctr = Brava_HomeAdsCtr::instance;
    const Brava_ListViewAdsCtr* row = Brava_ListViewAdsCtr::Current();
    if (!ctr && !row) return {};
    auto out = json::JsonValue::Object();
    if (ctr) {
        out.Set("panelShown", json::JsonValue::Bool(ctr->panelShown()));
        out.Set("isLoaded", json::JsonValue::Bool(ctr->isLoaded));
        out.Set("big", Slot(ctr->bigAds));
        auto small = json::JsonValue::Array();
        // A null slot is pushed as a null value, so positions in the output match those in
        // listSmallAds.
        for (const AdsItem* item : ctr->listSmallAds) small.Push(Slot(item));
        out.Set("small", std::move(small));
    }
    if (row) {
        auto icons = json::JsonValue::Array();
        for (const Brava_ListViewItemModel* model : row->listViewAds) {
            // Unlike the small slots, missing icons are skipped, so later ones move up in the
            // output.
            if (!model) continue;
            auto o = json::JsonValue::Object();
            o.Set("app_name", json::JsonValue::String(model->app_name));
            o.Set("type_app", json::JsonValue::String(model->type_app));
            o.Set("storeUrl", json::JsonValue::String(model->url_store));
            o.Set("picture", json::JsonValue::Bool(model->hasPicture()));
            icons.Push(std::move(o));
        }
        out.Set("listView", std::move(icons));
        // Without a content rectangle the key is absent rather than zero.
        if (row->m_RectContentHorizontal)
            out.Set("rowWidth", json::JsonValue::Number(static_cast<double>(row->m_RectContentHorizontal->sizeDelta.x)));
    }
    return out;
}

}  // namespace promo::debug
