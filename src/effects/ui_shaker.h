/*
 * Declares a wobble whose public settings are live: the running loop reads them, so they can be
 * changed at any time.
 */
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace effects {

// A periodic wobble about Z, with pause, resume and a one-off vibrate.
class UIShaker : public engine::Component {
public:
    float preDelay = 0, duration = 0.4f, delay = 2;
    float fromAngle = 10, toAngle = -10;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    // Sets a flag and leaves the routine alive, so after Resume the next wobble still waits out
    // the delay under way.
    void Pause() { running_ = false; }
    void Resume() { running_ = true; }
    void ShakeVibrate(float newDuration, float newFromAngle, float newToAngle);
    void Reset();
    bool running() const { return running_; }

private:
    engine::Routine Run();
    bool running_ = true;
    // False until Start has saved the settings; Reset must not restore the zeros below.
    bool copied_ = false;
    float preDelay0_ = 0, duration0_ = 0, delay0_ = 0, fromAngle0_ = 0, toAngle0_ = 0;
};

}  // namespace effects
