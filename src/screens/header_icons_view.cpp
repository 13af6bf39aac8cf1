/*
 * Moves one alpha, shared by the icons, toward a target taken from the game state and the header.
 * Start takes the target at once, so nothing fades on the first frame, while Update approaches it
 * by a limited step. Both then hand the result to Apply, which writes it to the icons.
 */
#include "screens/header_icons_view.h"

#include <algorithm>

#include "game/game_state.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"

namespace screens {

float HeaderIconsView::TargetAlpha() const {
    using State = game::Brava_GameState::State;
    const State s = game::Brava_GameState::state;
    if (s != State::Ingame && s != State::Waiting) return 0;
    if (!header) return 1;
    return header->activeInHierarchy() ? std::clamp(engine::GroupAlpha(header), 0.0f, 1.0f) : 0.0f;
}

void HeaderIconsView::Start() {
    alpha_ = TargetAlpha();
    Apply();
}

void HeaderIconsView::Update() {
    const float target = TargetAlpha();
    const float step = fadeSpeed * engine::Time::unscaledDeltaTime();
    // The min and max stop the step at the target: with fadeSpeed 6 and a 0.1 s frame the step is
    // 0.6, so 0.7 heading for 1 lands on 1, not 1.3.
    alpha_ = target > alpha_ ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
    // Hidden at once where a tap must not land; only the showing fades.
    if (target == 0) alpha_ = 0;
    Apply();
}

void HeaderIconsView::Apply() {
    for (engine::GameObject* icon : icons) {
        BP_ASSERT(icon, "HeaderIconsView needs every entry of icons set by the scene builder");
        const bool shown = alpha_ > 0.02f;
        // Compared first so that SetActive is called only when the visibility changes, not every
        // frame.
        if (icon->activeSelf() != shown) icon->SetActive(shown);
        if (auto* sr = icon->GetComponent<engine::SpriteRenderer>()) sr->color.a = alpha_;
    }
}

}  // namespace screens
