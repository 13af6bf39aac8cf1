#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/routine.h"

namespace effects {

// A short scale pulse towards rest × f and back, bound to a scene event.
class OnChangeScale : public engine::Component {
public:
    float duration = 0.2f;
    float f = 1.2f;

    void Awake() override;
    void OnEnable() override;
    void OnChange();
    bool running() const { return running_; }

private:
    engine::Routine Pulse();
    engine::Routine Approach(engine::Vec3 to);
    engine::Vec3 rest_{1, 1, 1}, big_{1, 1, 1};
    engine::RoutineHandle pulse_;
    bool running_ = false;
};

}  // namespace effects
