/*
 * Runs the shared AlphaPulse on a UI image; the fields go in by reference, so the swapped alphas
 * stay in this component between enables.
 */
#include "effects/ui_light_repeat.h"

#include "effects/light_repeat.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"

namespace effects {

void UILightRepeat::OnEnable() {
    if (!image) image = gameObject()->GetComponent<engine::UIImage>();
    BP_ASSERT(image, "UILightRepeat needs its image set, or a UIImage on its object");
    StartRoutine(AlphaPulse(duration, delayStart, waitDelay, fromAlpha, toAlpha, loop, &image->color));
}

}  // namespace effects
