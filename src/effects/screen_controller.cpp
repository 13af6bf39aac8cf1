/*
 * Sizes the camera to the board's width and shifts it vertically on tall screens. LateUpdate
 * compares the window with the last fitted size and calls FixMultiScreen when they differ; the
 * stored size starts at 0, so the first frame fits too.
 */
#include "effects/screen_controller.h"

#include <algorithm>

#include "effects/effect_sound_listener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"

namespace effects {

// Half the height that shows distanceEdge + columns units across, plus 0.3. With 1 + 10 units and
// aspect 0.5 this is 11 + 0.3 = 11.3; at aspect 1 it is 5.8, and a minimum of 8 wins.
float Brava_ScreenController::FitOrthographicSize(float distanceEdge, int columns, float aspect, float minimum) {
    const float a = aspect > 0 ? aspect : 1.0f;
    return std::max(minimum, (distanceEdge + static_cast<float>(columns)) / (2 * a) + 0.3f);
}

float Brava_ScreenController::ShareRaise(float extraWorld, float aboveShare) {
    if (extraWorld <= 0) return 0;
    // A centred camera already puts half above. For 4 extra units and a share of 0.75 it rises by
    // 1, giving 3 above and 1 below.
    return extraWorld * (std::clamp(aboveShare, 0.0f, 1.0f) - 0.5f);
}

void Brava_ScreenController::FixMultiScreen() {
    engine::Camera* c = cam ? cam : engine::Camera::main();
    if (!c) return;
    c->orthographicSize = FitOrthographicSize(distanceEdge, myC, c->aspect(), orthographicSizeMin);
    // A frame taller than the design shows more world; place it.
    engine::Transform& t = c->transform();
    engine::Vec3 p = t.position();
    // The height is kept from the first fit, so repeated fits do not pile up raises.
    if (!haveBase_) {
        baseY_ = p.y;
        haveBase_ = true;
    }
    const float design = FitOrthographicSize(distanceEdge, myC,
                                             engine::ScreenLayout::kDesignWidth / engine::ScreenLayout::kDesignHeight,
                                             orthographicSizeMin);
    p.y = baseY_ + ShareRaise(2 * (c->orthographicSize - design), extraAboveShare);
    t.SetPosition(p);
    fittedWidth_ = engine::Screen::width();
    fittedHeight_ = engine::Screen::height();
}

void Brava_ScreenController::LateUpdate() {
    if (engine::Screen::width() != fittedWidth_ || engine::Screen::height() != fittedHeight_) FixMultiScreen();
}

void Brava_ScreenController::StartAnim() { Brava_EffectSoundListener::ScreenAnim(); }

}  // namespace effects
