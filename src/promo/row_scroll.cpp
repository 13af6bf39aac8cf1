/*
 * Update follows the pointer: a press inside the row starts a drag, held movement shifts the
 * content and the release ends it. Clamp runs last, so the position is also corrected when the row
 * or content changes size without a touch.
 */
#include "promo/row_scroll.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"

namespace promo {

void RowScroll::Update() {
    auto* row = gameObject()->GetComponent<engine::RectTransform>();
    if (!content || !row) return;
    const engine::Vec3 m = engine::Input::mousePosition();
    const engine::Canvas* canvas = row->canvas();
    // Pointer travel is divided by the canvas scale to get layout units; 1 stands in when there is
    // no positive scale.
    const float k = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    if (engine::Input::GetMouseButtonDown(0)) {
        dragging_ = row->ScreenRect().Contains({m.x, m.y});
        dragged_ = false;
        startX_ = lastX_ = m.x;
    } else if (dragging_ && engine::Input::GetMouseButton(0)) {
        content->anchoredPosition.x += (m.x - lastX_) / k;
        lastX_ = m.x;
        if (std::abs(m.x - startX_) / k > dragThreshold) dragged_ = true;
    }
    if (engine::Input::GetMouseButtonUp(0)) dragging_ = false;
    Clamp();
}

void RowScroll::Clamp() {
    auto* row = gameObject()->GetComponent<engine::RectTransform>();
    if (!content || !row) return;
    const float spare = row->sizeDelta.x - content->sizeDelta.x;
    if (spare >= 0) {
        // A row shorter than its view stands in the middle and does not scroll.
        content->anchoredPosition.x = spare / 2;
        return;
    }
    // A row of 1000 with content of 1475 gives spare -475, so x stays between -475 and 0.
    content->anchoredPosition.x = std::clamp(content->anchoredPosition.x, spare, 0.0f);
}

}  // namespace promo
