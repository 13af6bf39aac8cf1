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

    void Update() override;
    // Keeps the content inside the row: x in [row width - content width, 0].
    void Clamp();

private:
    bool dragging_ = false;
    float lastX_ = 0;
};

}  // namespace promo
