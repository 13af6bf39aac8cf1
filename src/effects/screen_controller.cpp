#include "effects/screen_controller.h"

#include <algorithm>

#include "platform/engine/render.h"
#include "screens/main_audio.h"

namespace effects {

float Brava_ScreenController::FitOrthographicSize(float distanceEdge, int columns, float aspect, float minimum) {
    const float a = aspect > 0 ? aspect : 1.0f;
    return std::max(minimum, (distanceEdge + static_cast<float>(columns)) / (2 * a) + 0.3f);
}

void Brava_ScreenController::FixMultiScreen() {
    engine::Camera* c = cam ? cam : engine::Camera::main();
    if (!c) return;
    c->orthographicSize = FitOrthographicSize(distanceEdge, myC, c->aspect(), orthographicSizeMin);
}

void Brava_ScreenController::StartAnim() { screens::MainAudio::Play(screens::TypeAudio::SounReady); }

}  // namespace effects
