/*
 * Builds the house-ad panel as a tree of engine objects in code and hands back the controller that
 * runs it. The controller sits on the root, while everything visible hangs under a child panel
 * that can be switched off without switching off the controller. BuildSlot makes one ad slot and
 * wires its parts into an AdsItem; BuildSmartMoreApp calls it for the big slot and again for each
 * small one, then registers the tap names. Slots and panel both start hidden.
 */
#include "promo/smart_more_app_builder.h"

#include <string>

#include "effects/icon_eff_ctr.h"
#include "effects/rotate_z.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/ui.h"
#include "promo/ads_item.h"
#include "promo/home_ads_ctr.h"
#include "promo/ui_parts.h"

namespace promo {
namespace {

// Sizes in layout units that let BuildSlot serve both slot kinds; every vertical position in a
// slot is derived from them.
struct SlotLook {
    engine::Vec2 size;
    float pictureSize;
    float titleSize;
    engine::Vec2 badgeSize;
};

// One slot: picture, title, a spinner until it is live, the pulsing install badge.
AdsItem* BuildSlot(engine::GameObject* parent, const std::string& name, engine::Vec2 pos, const SlotLook& look) {
    auto* root = engine::GameObject::Create(name, parent);
    ui::Place(root, pos, look.size);
    auto* frame = root->AddComponent<engine::UIImage>();
    frame->sprite = "panel_dark";
    frame->cornerRadius = 24;
    auto* item = root->AddComponent<AdsItem>();
    auto* button = root->AddComponent<engine::UIButton>();
    button->AddListener([item] { item->ImageClick(); });

    // Positions are relative to the slot's centre and stack down from its top edge. For the big
    // slot the top is 340, the picture's centre 340 - 20 - 210 = 110 and the title's centre 110 -
    // 210 - 50.4 = -150.4.
    const float top = look.size.y * 0.5f;
    const float pictureY = top - 20 - look.pictureSize * 0.5f;
    item->AppImage = ui::Image(root, "Picture", "app_icon", {0, pictureY}, {look.pictureSize, look.pictureSize});
    item->AppImage->preserveAspect = true;
    item->AppImage->cornerRadius = 18;
    const float titleY = pictureY - look.pictureSize * 0.5f - look.titleSize * 0.9f;
    item->titleText = ui::Text(root, "Title", "", look.titleSize, {0, titleY}, {look.size.x - 20, look.titleSize * 1.6f});

    auto* spinner = ui::Image(root, "Loading", "spinner", {0, pictureY}, {look.pictureSize * 0.3f, look.pictureSize * 0.3f});
    spinner->raycastTarget = false;
    spinner->gameObject()->AddComponent<effects::RotateZ>()->speed = 240;
    item->Loading = spinner->gameObject();

    // The badge's glow pulses in alpha while the badge itself swells.
    const float badgeY = -look.size.y * 0.5f + look.badgeSize.y * 0.5f + 14;
    auto* glow = ui::Image(root, "Download", "glow", {0, badgeY}, {look.badgeSize.x * 1.3f, look.badgeSize.y * 1.6f});
    glow->raycastTarget = false;
    // The badge is a child of the glow, so switching the glow's object off hides both, and the
    // item needs to hold only the glow.
    auto* badge = ui::Image(glow->gameObject(), "Badge", "badge_install", {0, 0}, look.badgeSize);
    badge->raycastTarget = false;
    auto* pulse = glow->gameObject()->AddComponent<effects::Brava_IconEffCtr>();
    pulse->image = glow;
    pulse->download = badge->gameObject();
    item->download = glow;
    glow->gameObject()->SetActive(false);

    root->SetActive(false);  // shown once it has an app
    return item;
}

}  // namespace

Brava_HomeAdsCtr* BuildSmartMoreApp(const SmartMoreAppLayout& layout) {
    // An existing panel keeps the layout it was built with; the one passed here is then ignored.
    if (Brava_HomeAdsCtr::instance) return Brava_HomeAdsCtr::instance;

    auto* root = engine::GameObject::Create("HomeAds");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = layout.sortingOrder;

    auto* panel = engine::GameObject::Create("SmartMoreApp", root);
    ui::Stretch(panel);
    auto* dim = panel->AddComponent<engine::UIImage>();
    dim->color = engine::Color{0, 0, 0, 0.72f};  // also keeps touches off the game beneath
    dim->fillsScreen = true;
    panel->AddComponent<engine::PanelGroup>();

    auto* card = ui::Image(panel, "Card", "panel", {0, 0}, {960, 1360})->gameObject();
    card->GetComponent<engine::UIImage>()->cornerRadius = 40;
    ui::Text(card, "Heading", "More Games", 76, {0, 590}, {800, 110})->color = engine::Color{0.22f, 0.25f, 0.45f, 1};

    const int smallSlots = layout.smallSlots > 0 ? layout.smallSlots : 0;
    const SlotLook bigLook{{860, 680}, 420, 56, {260, 96}};
    const SlotLook smallLook{{270, 400}, 220, 34, {190, 70}};

    auto* ctr = root->AddComponent<Brava_HomeAdsCtr>();
    ctr->SmartMoreApp = panel;
    ctr->bigAds = BuildSlot(card, "BigAd", {0, 150}, bigLook);
    engine::TapTargets::Register("more_app_big", ctr->bigAds->gameObject());
    const float spacing = 290;
    ctr->smallSpacing = spacing;
    for (int i = 0; i < smallSlots; ++i) {
        // Centres the row on the card whatever the count: three slots land at -290, 0 and 290, two
        // at -145 and 145. Three slots span 850 of the card's 960 units, but four would span 1140,
        // so a larger count also needs a new spacing or slot size.
        const float x = (static_cast<float>(i) - static_cast<float>(smallSlots - 1) * 0.5f) * spacing;
        AdsItem* slot = BuildSlot(card, "SmallAd" + std::to_string(i), {x, -445}, smallLook);
        ctr->listSmallAds.push_back(slot);
        engine::TapTargets::Register("more_app_small" + std::to_string(i), slot->gameObject());
    }

    auto* close = ui::Image(card, "Close", "icon_close", {-30, -30}, {130, 130});
    // Replaces the position just given with one measured from the card's corner, so the button
    // stays there if the card's size changes.
    ui::Place(close->gameObject(), {-40, -40}, {130, 130}, {1, 1});
    close->gameObject()->AddComponent<engine::UIButton>()->AddListener([ctr] { ctr->HideSmartMoreApp(); });
    engine::TapTargets::Register("more_app_close", close->gameObject());

    panel->SetActive(false);
    return ctr;
}

}  // namespace promo
