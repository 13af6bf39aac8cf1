#include "effects/ui_light_repeat.h"

#include "effects/light_repeat.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace effects {

void UILightRepeat::OnEnable() {
    if (!image) image = gameObject()->GetComponent<engine::UIImage>();
    if (!image) return;
    StartRoutine(AlphaPulse(duration, delayStart, waitDelay, fromAlpha, toAlpha, loop, &image->color));
}

}  // namespace effects
