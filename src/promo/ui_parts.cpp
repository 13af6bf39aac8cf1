/*
 * Creates and positions UI elements for the promotion builders. Image and Text make a child
 * object, lay it out through Place, then add the visible component and return it for further
 * adjustment.
 */
#include "promo/ui_parts.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace promo::ui {

// Both anchors meet in one point and the pivot is the centre, so pos runs from that anchor point
// to the element's middle.
engine::RectTransform* Place(engine::GameObject* o, engine::Vec2 pos, engine::Vec2 size, engine::Vec2 anchor) {
    auto* r = o->GetComponent<engine::RectTransform>();
    if (!r) r = o->AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return r;
}

engine::RectTransform* Stretch(engine::GameObject* o) {
    // Once the anchors move to opposite corners, the zero size means no margin: the element fills
    // its parent.
    auto* r = Place(o, {0, 0}, {0, 0});
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    return r;
}

engine::UIImage* Image(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 pos, engine::Vec2 size) {
    auto* o = engine::GameObject::Create(name, parent);
    Place(o, pos, size);
    auto* img = o->AddComponent<engine::UIImage>();
    img->sprite = sprite;
    return img;
}

engine::UIText* Text(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                     engine::Vec2 pos, engine::Vec2 size) {
    auto* o = engine::GameObject::Create(name, parent);
    Place(o, pos, size);
    auto* t = o->AddComponent<engine::UIText>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
}

}  // namespace promo::ui
