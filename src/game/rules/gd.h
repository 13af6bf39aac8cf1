#pragma once
#include <cstdint>

#include "game/rules/fire_base_controller2.h"
#include "platform/engine/saturating.h"

namespace game {

// Constants of the board and its pieces, and the points of a clear.
class Brava_GD {
public:
    static constexpr int selectingLayer = 5;        // a dragged piece
    static constexpr int freeLayer = 0;             // board and tray
    static constexpr float pattemDarkAlpha = 0.38f;  // a tray piece that fits nowhere at game over
    static constexpr float pattemLightAlpha = 1.0f;  // normal

    // Points for clearing numberLine lines with one drop: 0 for none, the
    // remote `score_line_1` ... `score_line_7` for 1 to 7 (kept inside int
    // range; a negative value is no points), 1000 for more than 7.
    static int GetScore(int numberLine) {
        using F = FireBaseController2;
        if (numberLine == 0) return 0;  // most drops: no table jump
        int64_t points = 0;
        switch (numberLine) {
            case 0: return 0;
            case 1: points = F::score_line_1_value; break;
            case 2: points = F::score_line_2_value; break;
            case 3: points = F::score_line_3_value; break;
            case 4: points = F::score_line_4_value; break;
            case 5: points = F::score_line_5_value; break;
            case 6: points = F::score_line_6_value; break;
            case 7: points = F::score_line_7_value; break;
            default: return numberLine > 7 ? 1000 : 0;
        }
        // A remote value beyond int range is clamped rather than wrapped.
        return points < 0 ? 0 : engine::Saturating::Clamp<int>(points);
    }
};

}  // namespace game
