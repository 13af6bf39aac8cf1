#pragma once
#include <cstddef>
#include <cstdint>

#include "game/rules/rules_config.h"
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
    // game's `score_line_1` ... `score_line_7` for 1 to 7 (kept inside int
    // range; a negative value is no points), 1000 for more than 7.
    static int GetScore(int numberLine, const RulesConfig& rules) {
        if (numberLine <= 0) return 0;  // most drops clear nothing
        if (numberLine > 7) return 1000;
        const int64_t points = rules.scoreLine[static_cast<size_t>(numberLine - 1)];
        // A remote value beyond int range is clamped rather than wrapped.
        return points < 0 ? 0 : engine::Saturating::Clamp<int>(points);
    }
};

}  // namespace game
