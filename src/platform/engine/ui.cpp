/*
 * Places UI elements and answers pointer questions about them. Layout starts at the Canvas
 * rectangle in reference units, goes down the parent chain through CanvasRectOf, and becomes
 * screen pixels in ScreenRect. Nothing is cached, so each call walks the ancestors again and sees
 * their current values.
 */
#include "platform/engine/ui.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/render.h"

namespace engine {

// Blends the two ratios as logarithms, so halving one side and doubling the other cancel out at
// match 0.5. A 540x1920 frame against 1080x1920 at 0.5 gives 2^-0.5, about 0.71.
float Canvas::ScaleFactor() const {
    const Rect& f = Screen::layout().frame;
    const float lw = std::log2(f.width / referenceWidth);
    const float lh = std::log2(f.height / referenceHeight);
    return std::exp2(lw + (lh - lw) * match);
}

Rect Canvas::CanvasRect() const {
    const float k = ScaleFactor();
    const Rect& f = Screen::layout().frame;
    return {0, 0, f.width / k, f.height / k};
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Rect RectTransform::CanvasRectOf() const {
    Rect p;
    GameObject* parentObj = gameObject()->parent();
    RectTransform* parentRect = parentObj ? parentObj->GetComponent<RectTransform>() : nullptr;
    if (parentRect) {
        // A parent without a RectTransform is skipped over: the element is then laid out against
        // the whole canvas.
        p = parentRect->CanvasRectOf();
    } else if (Canvas* c = canvas()) {
        p = c->CanvasRect();
    }
    const float ax0 = p.x + anchorMin.x * p.width, ay0 = p.y + anchorMin.y * p.height;
    const float ax1 = p.x + anchorMax.x * p.width, ay1 = p.y + anchorMax.y * p.height;
    // sizeDelta is added to the span between the anchors. With a 1080 wide parent, anchors 0 and
    // 1, sizeDelta -40 and a centred pivot, the width is 1040 and x is 20.
    const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::ScreenRect() const {
    Rect r = CanvasRectOf();
    // Object scales of this element and its UI ancestors, around each pivot.
    float sx = 1, sy = 1;
    // Stops at the object holding the Canvas, whose own scale is not counted.
    for (const GameObject* o = gameObject(); o && !o->GetComponent<Canvas>(); o = o->parent()) {
        sx *= o->transform().localScale().x;
        sy *= o->transform().localScale().y;
    }
    const float cx = r.x + r.width * pivot.x, cy = r.y + r.height * pivot.y;
    r = {cx - (cx - r.x) * sx, cy - (cy - r.y) * sy, r.width * sx, r.height * sy};
    const Canvas* c = canvas();
    const float k = c ? c->ScaleFactor() : 1;
    const Rect& f = Screen::layout().frame;
    return {f.x + r.x * k, f.y + r.y * k, r.width * k, r.height * k};
}

void UIButton::Click() {
    if (!interactable) return;
    // Listeners may add listeners; run the ones present at the click.
    auto listeners = onClick;
    for (auto& fn : listeners)
        if (fn) fn();
}

float GroupAlpha(const GameObject* object) {
    float a = 1;
    for (const GameObject* o = object; o; o = o->parent())
        if (auto* g = o->GetComponent<PanelGroup>()) a *= g->alpha;
    return a;
}

bool GroupsAllowInput(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        if (auto* g = o->GetComponent<PanelGroup>())
            if (!g->interactable || !g->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
