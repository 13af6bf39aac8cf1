/*
 * Holds the settings of a grey fade that acts on global shader state, not on one object, and the
 * handle of the fade in progress.
 */
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace effects {

// The shader-wide grey switch: keyword "GRAYSCALE_ON" and "_GrayScaleFactor".
class Brava_ColorController : public engine::Component {
public:
    static constexpr const char* kKeyword = "GRAYSCALE_ON";
    static constexpr const char* kFactor = "_GrayScaleFactor";

    float durationGray = 1;
    float maxGray = 1;
    float duration = 0;
    int index = 0;

    void GrayOn();
    void GrayOffAnim();
    // Drops the grey at once, with no controller instance needed.
    static void GrayOff();

    engine::Routine GrayInRoutine();
    engine::Routine GrayOutRoutine();

private:
    engine::RoutineHandle running_;
};

}  // namespace effects
