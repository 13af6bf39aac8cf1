/*
 * Guards an icon against repeated taps by holding the caller's flag while a short scale tween
 * runs.
 */
#include "screens/icon_tap.h"

#include "game/game_state.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"

namespace screens {

bool IconTap::Begin(engine::Transform& icon, bool& onClick) {
    using State = game::Brava_GameState::State;
    const State s = game::Brava_GameState::state;
    if (onClick || s == State::Pause || s == State::MoreApp) return false;
    onClick = true;
    // The tween's callback writes through this pointer, so the caller's flag must outlive both
    // legs.
    bool* flag = &onClick;
    engine::Tweens::Scale(icon, {1.2f, 1.2f, 1}, 0.1f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([flag] { *flag = false; });
    return true;
}

}  // namespace screens
