/*
 * Fades a global shader factor up to maxGray or back down to zero over durationGray seconds, one
 * step a frame. Starting a fade through GrayOn or GrayOffAnim first stops the one held in
 * running_, so the two don't write the factor against each other.
 */
#include "effects/color_controller.h"

#include "platform/engine/render.h"
#include "platform/engine/time.h"

namespace effects {

void Brava_ColorController::GrayOn() {
    StopRoutine(running_);
    running_ = StartRoutine(GrayInRoutine());
}

void Brava_ColorController::GrayOffAnim() {
    StopRoutine(running_);
    running_ = StartRoutine(GrayOutRoutine());
}

// Static, so it has no running_ to stop: a fade in progress goes on.
void Brava_ColorController::GrayOff() {
    engine::Shader::DisableKeyword(kKeyword);
    engine::Shader::SetGlobalFloat(kFactor, 0);
}

engine::Routine Brava_ColorController::GrayInRoutine() {
    engine::Shader::EnableKeyword(kKeyword);
    float t = 0;
    // A zero durationGray skips the loop, and with it the division.
    while (t < durationGray) {
        t += engine::Time::deltaTime();
        engine::Shader::SetGlobalFloat(kFactor, (t / durationGray) * maxGray);
        co_await engine::NextFrame();
    }
    engine::Shader::SetGlobalFloat(kFactor, maxGray);
}

engine::Routine Brava_ColorController::GrayOutRoutine() {
    engine::Shader::EnableKeyword(kKeyword);
    float t = 0;
    while (t < durationGray) {
        t += engine::Time::deltaTime();
        engine::Shader::SetGlobalFloat(kFactor, maxGray * (1 - t / durationGray));
        co_await engine::NextFrame();
    }
    GrayOff();
}

}  // namespace effects
