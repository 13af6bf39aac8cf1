#pragma once
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/routine.h"

namespace effects {

// The press effect of a UI button: zoom out, run the action, zoom back.
// Taps during a press are ignored, so the action runs once per press.
class OnClickCanvasButton : public engine::Component {
public:
    std::function<void()> onClick;
    engine::Vec3 scaleZoom{1.2f, 1.2f, 1.2f};
    float timeZoomOut = 0.05f;
    float timeZoomIn = 0.1f;

    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    // Bound to the button's click.
    void Click();
    bool running() const { return running_; }

private:
    engine::Routine Press();
    bool running_ = false;
};

}  // namespace effects
