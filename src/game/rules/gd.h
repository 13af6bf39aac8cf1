#pragma once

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
    // range), 1000 for more than 7.
    static int GetScore(int numberLine);
};

}  // namespace game
