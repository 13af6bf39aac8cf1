#pragma once
#include "platform/engine/component.h"

namespace engine {
class RectTransform;
}

namespace promo {

// Lets a finger drag a row's content sideways inside the row's rectangle,
// kept so that neither end leaves a gap.
class RowScroll : public engine::Component {
public:
    engine::RectTransform* content = nullptr;

    // Finger travel (reference units) after which a press is a drag, not a tap.
    float dragThreshold = 24;

    void Update() override;
    // The current or last press moved the row: its release is no tap on an icon.
    bool dragged() const { return dragged_; }
    // Keeps the content inside the row: x in [row width - content width, 0];
    // content narrower than the row is centred in it.
    void Clamp();

private:
    bool dragging_ = false;
    bool dragged_ = false;
    float startX_ = 0;
    float lastX_ = 0;
};

}  // namespace promo
