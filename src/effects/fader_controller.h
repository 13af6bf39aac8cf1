/*
 * Declares one component that covers screen changes and panel fades, with two ways into each
 * transition. The Start functions return an engine::Routine, so another routine can co_await them
 * and carry on once the transition is over. The void functions return nothing and suit ordinary
 * code that has no routine of its own. A callback marks the moment when the caller may make its
 * change.
 */
#pragma once
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace engine {
class PanelGroup;
class UIImage;
}  // namespace engine

namespace effects {

// Every screen transition: a full-screen cover around a change made while
// the screen is covered (unscaled time), and fades of panel groups (scaled
// time). Plain variants call back at the start, "Fix" variants at the end.
class Brava_FaderController : public engine::Component {
public:
    using Callback0 = std::function<void()>;

    // Null until something sets it; as a raw pointer it does not keep the image alive.
    engine::UIImage* image = nullptr;
    float durationFade = 0.25f;
    float durationFadeOut = 0.25f;
    float durationSwich = 0.25f;

    engine::Routine StartFade(Callback0 callback);
    engine::Routine StartSwichPanel(engine::PanelGroup* group1, engine::PanelGroup* group2, Callback0 callback);
    engine::Routine StartSwichPanelFix(engine::PanelGroup* group1, engine::PanelGroup* group2, Callback0 callback);
    engine::Routine StartFadeInPanel(engine::PanelGroup* group, Callback0 callback);
    engine::Routine StartFadeInPanelFix(engine::PanelGroup* group, Callback0 callback);
    engine::Routine StartFadeOutPanel(engine::PanelGroup* group, Callback0 callback);
    engine::Routine StartFadeOutPanelFix(engine::PanelGroup* group, Callback0 callback);

    // With the callback left out, the argument is an empty std::function, and calling that throws,
    // so it has to be tested before use.
    void Fade(Callback0 callback = nullptr);
    void SwichPanel(engine::PanelGroup* group1, engine::PanelGroup* group2, Callback0 callback = nullptr);
    void SwichPanelFix(engine::PanelGroup* group1, engine::PanelGroup* group2, Callback0 callback = nullptr);
    void FadeInPanel(engine::PanelGroup* group, Callback0 callback = nullptr);
    void FadeInPanelFix(engine::PanelGroup* group, Callback0 callback = nullptr);
    void FadeOutPanel(engine::PanelGroup* group, Callback0 callback = nullptr);
    void FadeOutPanelFix(engine::PanelGroup* group, Callback0 callback = nullptr);

    void SetActive(bool active);
    void Reset();

private:
    // atEnd carries as a parameter the choice that the public names make with "Fix": false for a
    // callback at the start, true for one at the end.
    engine::Routine Swich(engine::PanelGroup* group1, engine::PanelGroup* group2, Callback0 callback, bool atEnd);
    engine::Routine FadeInGroup(engine::PanelGroup* group, Callback0 callback, bool atEnd);
    engine::Routine FadeOutGroup(engine::PanelGroup* group, Callback0 callback, bool atEnd);
};

}  // namespace effects
