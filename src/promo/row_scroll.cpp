#include "promo/row_scroll.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"

namespace promo {

void RowScroll::Update() {
    auto* row = gameObject()->GetComponent<engine::RectTransform>();
    if (!content || !row) return;
    const engine::Vec3 m = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        dragging_ = row->ScreenRect().Contains({m.x, m.y});
        lastX_ = m.x;
    } else if (dragging_ && engine::Input::GetMouseButton(0)) {
        const engine::Canvas* canvas = row->canvas();
        const float k = canvas ? canvas->ScaleFactor() : 1;
        content->anchoredPosition.x += (m.x - lastX_) / (k > 0 ? k : 1);
        lastX_ = m.x;
    }
    if (engine::Input::GetMouseButtonUp(0)) dragging_ = false;
    Clamp();
}

void RowScroll::Clamp() {
    auto* row = gameObject()->GetComponent<engine::RectTransform>();
    if (!content || !row) return;
    const float minX = std::min(0.0f, row->sizeDelta.x - content->sizeDelta.x);
    content->anchoredPosition.x = std::clamp(content->anchoredPosition.x, minX, 0.0f);
}

}  // namespace promo
