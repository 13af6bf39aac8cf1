/*
 * Assembles the draggable icon row and the template its icons are copied from. BuildListViewAds
 * wires the content, scroller and controller together but makes no icons; the controller calls the
 * template later, once per list entry.
 */
#include "promo/list_view_builder.h"

#include "effects/icon_eff_ctr.h"
#include "platform/engine/ui.h"
#include "promo/list_view_ads_ctr.h"
#include "promo/list_view_item_model.h"
#include "promo/row_scroll.h"
#include "promo/ui_parts.h"

namespace promo {

engine::ObjectTemplate MakeListIconTemplate() {
    return [](engine::GameObject* parent) {
        auto* icon = engine::GameObject::Create("ListIcon", parent);
        ui::Place(icon, {0, 0}, {160, 200}, {0, 0.5f});
        auto* model = icon->AddComponent<Brava_ListViewItemModel>();
        auto* picture = ui::Image(icon, "Icon", "app_icon", {0, 20}, {150, 150});
        picture->cornerRadius = 28;
        model->app_icon = picture;
        auto* badge = ui::Image(icon, "Badge", "badge_install", {44, -44}, {80, 32});
        // The badge overlaps the icon, so it must not take taps meant for the button.
        badge->raycastTarget = false;
        // Starts blank; the controller writes the app's name after copying the template.
        model->nameText = ui::Text(icon, "Name", "", 24, {0, -80}, {180, 36});
        auto* pulse = icon->AddComponent<effects::Brava_IconEffCtr>();
        pulse->image = picture;
        pulse->fromAlpha = 0.85f;
        pulse->download = badge->gameObject();
        icon->AddComponent<engine::UIButton>()->AddListener([model] {
            // A finger that dragged the row sideways did not mean this icon.
            auto* scroll = model->gameObject()->GetComponentInParent<RowScroll>();
            // An icon outside a RowScroll finds no scroller, and its tap always counts.
            if (scroll && scroll->dragged()) return;
            model->IconClick();
        });
        return icon;
    };
}

Brava_ListViewAdsCtr* BuildListViewAds(engine::GameObject* parent, const ListViewLayout& layout) {
    auto* row = engine::GameObject::Create("ListViewAds", parent);
    ui::Place(row, layout.position, {layout.width, layout.height});

    auto* content = engine::GameObject::Create("Content", row);
    auto* rect = ui::Place(content, {0, 0}, {0, layout.height}, {0, 0.5f});
    // With the pivot on the left edge, the content grows to the right when the controller sets its
    // width, and the first icon stays put.
    rect->pivot = {0, 0.5f};

    auto* scroll = row->AddComponent<RowScroll>();
    scroll->content = rect;

    auto* ctr = row->AddComponent<Brava_ListViewAdsCtr>();
    // Start reads loadDelay and the delayed load needs the rest, so all of these must be set
    // before Start runs.
    ctr->m_RectContentHorizontal = rect;
    ctr->iconTemplate = MakeListIconTemplate();
    ctr->JsonData = layout.builtInList;
    ctr->loadDelay = layout.loadDelay;
    return ctr;
}

}  // namespace promo
