/*
 * Fades a full image in and out, and cross-fades or fades panel groups by alpha, switching their
 * objects on and off around it. Each public starter runs a routine on this component, and the
 * routine does the work through a few shared helpers. A callback runs either as the panel fade
 * begins or once it has finished, depending on atEnd; for the image it runs at the midpoint. The
 * image fade uses unscaled time and the panel fades use game time.
 */
#include "effects/fader_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math_types.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"

namespace effects {
namespace {
void Call(const Brava_FaderController::Callback0& cb) {
    if (cb) cb();
}
// A zero duration counts as finished, and the cap absorbs the last frame's overshoot: 0.55 over
// 0.5 gives 1, not 1.1.
float Ratio(float t, float d) { return d > 0 ? engine::Clamp01(t / d) : 1.0f; }
constexpr const char* kNoGroup = "Brava_FaderController needs a panel group from its caller (a panel's group unset?)";
void Show(engine::PanelGroup* g, bool on) {
    BP_ASSERT(g, kNoGroup);
    g->gameObject()->SetActive(on);
}
void SetAlpha(engine::PanelGroup* g, float a) {
    BP_ASSERT(g, kNoGroup);
    g->alpha = a;
}
constexpr const char* kNoImage = "Brava_FaderController needs its image set by the scene builder";
}  // namespace

engine::Routine Brava_FaderController::StartFade(Callback0 callback) {
    BP_ASSERT(image, kNoImage);
    SetActive(true);
    // Cleared when the fade starts, because the image may still hold an alpha from earlier use.
    image->color.a = 0;
    float t = 0;
    while (t <= durationFade) {
        t += engine::Time::unscaledDeltaTime();
        image->color.a = Ratio(t, durationFade);
        co_await engine::NextFrame();
    }
    image->color.a = 1;
    // Runs while the image is at full alpha, so the caller can change what lies behind it before
    // it fades out again.
    Call(callback);
    t = 0;
    while (t <= durationFade) {
        t += engine::Time::unscaledDeltaTime();
        image->color.a = 1 - Ratio(t, durationFade);
        co_await engine::NextFrame();
    }
    image->color.a = 0;
    SetActive(false);
}

// The two alphas add up to 1 at every step: a quarter of the way in, group1 is at 0.75 and group2
// at 0.25.
engine::Routine Brava_FaderController::Swich(engine::PanelGroup* group1, engine::PanelGroup* group2,
                                             Callback0 callback, bool atEnd) {
    const float d = durationSwich;
    SetAlpha(group1, 1);
    // Set before the group is shown, so it doesn't appear at full alpha first.
    SetAlpha(group2, 0);
    Show(group2, true);
    if (!atEnd) Call(callback);
    float t = 0;
    while (t <= d) {
        t += engine::Time::deltaTime();
        SetAlpha(group1, 1 - Ratio(t, d));
        SetAlpha(group2, Ratio(t, d));
        co_await engine::NextFrame();
    }
    // At this point group2 is fully faded in, while group1 is still active though at alpha 0.
    if (atEnd) Call(callback);
    Show(group1, false);
    // Restored after hiding, so group1 is visible when it is next activated without a fade.
    SetAlpha(group1, 1);
    SetAlpha(group2, 1);
}

engine::Routine Brava_FaderController::FadeInGroup(engine::PanelGroup* group, Callback0 callback, bool atEnd) {
    const float d = durationSwich;
    // Alpha goes to 0 before activation, for the same reason as in Swich.
    SetAlpha(group, 0);
    Show(group, true);
    if (!atEnd) Call(callback);
    float t = 0;
    while (t <= d) {
        t += engine::Time::deltaTime();
        SetAlpha(group, Ratio(t, d));
        co_await engine::NextFrame();
    }
    if (atEnd) Call(callback);
    SetAlpha(group, 1);
}

engine::Routine Brava_FaderController::FadeOutGroup(engine::PanelGroup* group, Callback0 callback, bool atEnd) {
    const float d = durationSwich;
    SetAlpha(group, 1);
    // With atEnd false the callback runs while the panel is still fully visible.
    if (!atEnd) Call(callback);
    float t = 0;
    while (t <= d) {
        t += engine::Time::deltaTime();
        SetAlpha(group, 1 - Ratio(t, d));
        co_await engine::NextFrame();
    }
    // The panel is still active here, so the callback can use it before it is switched off.
    if (atEnd) Call(callback);
    // Opaque again, so the next plain show is not invisible.
    Show(group, false);
    SetAlpha(group, 1);
}

// Not a coroutine itself: it hands back the routine made by Swich, so a caller can await it or
// start it on a component of its own. The variants ending in Fix differ only in running the
// callback at the end.
engine::Routine Brava_FaderController::StartSwichPanel(engine::PanelGroup* g1, engine::PanelGroup* g2, Callback0 cb) {
    return Swich(g1, g2, std::move(cb), false);
}
engine::Routine Brava_FaderController::StartSwichPanelFix(engine::PanelGroup* g1, engine::PanelGroup* g2,
                                                          Callback0 cb) {
    return Swich(g1, g2, std::move(cb), true);
}
engine::Routine Brava_FaderController::StartFadeInPanel(engine::PanelGroup* g, Callback0 cb) {
    return FadeInGroup(g, std::move(cb), false);
}
engine::Routine Brava_FaderController::StartFadeInPanelFix(engine::PanelGroup* g, Callback0 cb) {
    return FadeInGroup(g, std::move(cb), true);
}
engine::Routine Brava_FaderController::StartFadeOutPanel(engine::PanelGroup* g, Callback0 cb) {
    return FadeOutGroup(g, std::move(cb), false);
}
engine::Routine Brava_FaderController::StartFadeOutPanelFix(engine::PanelGroup* g, Callback0 cb) {
    return FadeOutGroup(g, std::move(cb), true);
}

// This and the starters below give back no handle, so a caller that needs to know when the fade is
// over uses the callback or awaits the matching Start routine. They don't stop an earlier fade, so
// two on the same target would both write its alpha.
void Brava_FaderController::Fade(Callback0 cb) { StartRoutine(StartFade(std::move(cb))); }
void Brava_FaderController::SwichPanel(engine::PanelGroup* g1, engine::PanelGroup* g2, Callback0 cb) {
    StartRoutine(StartSwichPanel(g1, g2, std::move(cb)));
}
void Brava_FaderController::SwichPanelFix(engine::PanelGroup* g1, engine::PanelGroup* g2, Callback0 cb) {
    StartRoutine(StartSwichPanelFix(g1, g2, std::move(cb)));
}
void Brava_FaderController::FadeInPanel(engine::PanelGroup* g, Callback0 cb) {
    StartRoutine(StartFadeInPanel(g, std::move(cb)));
}
void Brava_FaderController::FadeInPanelFix(engine::PanelGroup* g, Callback0 cb) {
    StartRoutine(StartFadeInPanelFix(g, std::move(cb)));
}
void Brava_FaderController::FadeOutPanel(engine::PanelGroup* g, Callback0 cb) {
    StartRoutine(StartFadeOutPanel(g, std::move(cb)));
}
void Brava_FaderController::FadeOutPanelFix(engine::PanelGroup* g, Callback0 cb) {
    StartRoutine(StartFadeOutPanelFix(g, std::move(cb)));
}

void Brava_FaderController::SetActive(bool active) {
    BP_ASSERT(image, kNoImage);
    image->gameObject()->SetActive(active);
}

// Hides the image but leaves its alpha as it is; StartFade sets that to 0 itself.
void Brava_FaderController::Reset() { SetActive(false); }

}  // namespace effects
