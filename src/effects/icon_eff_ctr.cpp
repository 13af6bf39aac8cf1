/*
 * Runs an endless or single pulse that fades an image and scales its badge object in step.
 * Enabling starts one routine, which plays a leg, swaps the ends in the component's own fields and
 * plays the next leg backwards. Pauses and the blinking of the badge are both timed by a count of
 * finished legs.
 */
#include "effects/icon_eff_ctr.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"

namespace effects {

void Brava_IconEffCtr::OnEnable() {
    if (!image) image = gameObject()->GetComponent<engine::UIImage>();
    // Also called as the builder adds it, before it sets the image.
    if (image) StartRoutine(Pulse());
}

engine::Routine Brava_IconEffCtr::Pulse() {
    co_await engine::Wait(delayStart);
    int count = 1;
    auto showBadge = [this](bool on) {
        if (download) download->SetActive(on);
    };
    showBadge(true);
    while (true) {
        float t = 0;
        while (t < duration) {
            t += engine::Time::deltaTime();
            const float k = engine::Clamp01(t / duration);
            image->color.a = engine::Lerp(fromAlpha, toAlpha, k);
            const float s = engine::Lerp(fromScale, toScale, k);
            if (download) download->transform().SetLocalScale({s, s, s});
            co_await engine::NextFrame();
        }
        image->color.a = toAlpha;
        if (download) download->transform().SetLocalScale({toScale, toScale, toScale});
        if (!loop) co_return;
        std::swap(fromAlpha, toAlpha);
        std::swap(fromScale, toScale);
        // A numberFade of 0 or less counts as 1, since n is a divisor below.
        const int n = numberFade > 0 ? numberFade : 1;
        // The badge is hidden for the pause after every second group of n legs. With n = 1 it goes
        // after legs 4, 6, 8, as count > 2 spares leg 2; with n = 2 it goes after legs 4 and 8.
        if (count > 2 && count % (2 * n) == 0) showBadge(false);
        if (count % n == 0) co_await engine::Wait(waitDelay);
        count += 1;
        showBadge(true);
    }
}

}  // namespace effects
