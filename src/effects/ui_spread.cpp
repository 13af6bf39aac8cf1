/*
 * Animates scale and opacity together from Update, without a routine. Start and Reset both go
 * through Begin, which returns to the first size and rewinds the clock. time_ measures the start
 * delay first and then each leg.
 */
#include "effects/ui_spread.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"

namespace effects {

void UISpread::Start() { Begin(); }

void UISpread::Reset() {
    enableAnimating = true;
    Begin();
}

void UISpread::Begin() {
    // Without a graphic the object still scales, and the fade is skipped.
    if (!graphic_) graphic_ = gameObject()->GetComponent<engine::UIGraphic>();
    time_ = 0;
    started_ = false;
    if (graphic_) graphic_->color.a = fromOpacity;
    scale1_ = engine::Vec3::One() * fromScale;
    scale2_ = engine::Vec3::One() * toScale;
    transform().SetLocalScale(scale1_);
}

void UISpread::Update() {
    if (!enableAnimating) return;
    const float dt = engine::Time::deltaTime();
    if (!started_) {
        time_ += dt;
        if (time_ < delayStart) return;
        started_ = true;
        // The clock is rewound for the first leg, which takes its first step in this same frame.
        time_ = 0;
    }
    if (time_ < Duration) {
        time_ += dt;
        const float k = engine::Clamp01(Duration > 0 ? time_ / Duration : 1);
        transform().SetLocalScale(scale1_ + (scale2_ - scale1_) * k);
        if (graphic_) graphic_->color.a = engine::Lerp(fromOpacity, toOpacity, k);
    } else if (repeating) {
        // The frame that turns round moves nothing; both pairs swap together, so the ring goes
        // back the way it came.
        time_ = 0;
        std::swap(fromOpacity, toOpacity);
        std::swap(scale1_, scale2_);
    }
}

}  // namespace effects
