/*
 * Holds the alpha pulse as a free routine, plus the sprite component that starts it on its
 * renderer's colour. The routine works on the caller's fields through references, so a changed
 * duration or alpha shows while it runs.
 */
#include "effects/light_repeat.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "platform/engine/wiring_assert.h"

namespace effects {

// The references and the colour pointer are used after every suspension, so the component and its
// image must outlive the routine. With alphas 0.3 and 1 and a duration of 1, the alpha is 0.65 at
// t = 0.5.
engine::Routine AlphaPulse(float& duration, float& delayStart, float& waitDelay, float& fromAlpha, float& toAlpha,
                           bool& loop, engine::Color* color) {
    co_await engine::Wait(delayStart);
    while (true) {
        float t = 0;
        while (t < duration) {
            t += engine::Time::deltaTime();
            color->a = engine::Lerp(fromAlpha, toAlpha, engine::Clamp01(t / duration));
            co_await engine::NextFrame();
        }
        // Sets the exact end, also when a duration of 0 skips the loop.
        color->a = toAlpha;
        // Returning before the swap keeps a single pulse in the same direction each time it is
        // enabled.
        if (!loop) co_return;
        // The swap lives in the component, so a re-enabled pulse resumes the other way.
        std::swap(fromAlpha, toAlpha);
        co_await engine::Wait(waitDelay);
    }
}

void LightRepeat::OnEnable() {
    if (!image) image = gameObject()->GetComponent<engine::SpriteRenderer>();
    BP_ASSERT(image, "LightRepeat needs its image set, or a SpriteRenderer on its object");
    StartRoutine(AlphaPulse(duration, delayStart, waitDelay, fromAlpha, toAlpha, loop, &image->color));
}

}  // namespace effects
