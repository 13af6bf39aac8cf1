/*
 * Assembles UI objects from engine components. Rect creates and places a child object, and Fill
 * and Button build on it; Image and Text add a component to an object that already exists. Button
 * combines them all into a background, a click handler and an optional label.
 */
#include "app/ui_build.h"

#include <algorithm>

#include "effects/on_click_canvas_button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace app {

engine::GameObject* UiBuild::Canvas(const std::string& name, int sortingOrder) {
    engine::GameObject* root = engine::GameObject::Create(name);
    auto* c = root->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return root;
}

// With both anchors at one point, as in Button, size is the rectangle's own size. With anchors
// spread apart, as in Fill, it is added to the span between them.
engine::GameObject* UiBuild::Rect(engine::GameObject* parent, const std::string& name, engine::Vec2 anchorMin,
                                  engine::Vec2 anchorMax, engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

engine::GameObject* UiBuild::Fill(engine::GameObject* parent, const std::string& name) {
    // Anchors on opposite corners with zero offset and size make the rectangle follow its parent's
    // size.
    return Rect(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::UIImage* UiBuild::Image(engine::GameObject* obj, const std::string& sprite, engine::Color color,
                                float cornerRadius, bool raycast) {
    auto* img = obj->AddComponent<engine::UIImage>();
    img->sprite = sprite;
    img->color = color;
    img->cornerRadius = cornerRadius;
    img->raycastTarget = raycast;
    return img;
}

engine::UIText* UiBuild::Text(engine::GameObject* obj, const std::string& text, float size, engine::Color color) {
    auto* t = obj->AddComponent<engine::UIText>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}

engine::GameObject* UiBuild::Button(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                                    engine::Vec2 size, const std::string& sprite, engine::Color color,
                                    const std::string& label, std::function<void()> onClick, bool press) {
    engine::GameObject* b = Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    // The corner radius follows the height: a button 100 high gets a radius of 30.
    Image(b, sprite, color, size.y * 0.3f);
    auto* button = b->AddComponent<engine::UIButton>();
    // onClick is moved into exactly one place. With the press effect the button only triggers
    // Click on the effect, which holds the callback; otherwise the button calls it directly. The
    // lambda keeps a plain pointer, so the effect must stay on the object as long as the listener
    // can run.
    if (press) {
        auto* effect = b->AddComponent<effects::OnClickCanvasButton>();
        effect->onClick = std::move(onClick);
        button->AddListener([effect] { effect->Click(); });
    } else {
        button->AddListener(std::move(onClick));
    }
    // An empty label creates no child object.
    if (!label.empty()) {
        engine::GameObject* l = Fill(b, "Label");
        // Long labels shrink to stay inside the button.
        const float byWidth = size.x * 1.5f / static_cast<float>(label.size() > 0 ? label.size() : 1);
        // On a 300 x 100 button, 5 characters allow 90 by width, so the height limit of 42 wins;
        // 20 characters allow only 22.5, which is then used.
        Text(l, label, std::min(size.y * 0.42f, byWidth), engine::Color::White())->shadow = {0, 0, 0.1f, 0.3f};
    }
    return b;
}

}  // namespace app
