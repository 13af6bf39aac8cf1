/*
 * Turns the lines cleared by one drop into points, reading the remote values afresh on each call,
 * so a changed value counts from the next drop.
 */
#include "game/rules/gd.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/rules/fire_base_controller2.h"

namespace game {

int Brava_GD::GetScore(int numberLine) {
    using F = FireBaseController2;
    // Held in 64 bits until the final clamp: a remote 3000000000 comes out as 2147483647.
    int64_t points = 0;
    switch (numberLine) {
        case 1: points = F::score_line_1_value; break;
        case 2: points = F::score_line_2_value; break;
        case 3: points = F::score_line_3_value; break;
        case 4: points = F::score_line_4_value; break;
        case 5: points = F::score_line_5_value; break;
        case 6: points = F::score_line_6_value; break;
        case 7: points = F::score_line_7_value; break;
        // 8 gives 1000; 0 and negative counts give 0.
        default: return numberLine > 7 ? 1000 : 0;
    }
    // A remote value beyond int range is clamped rather than wrapped into a
    // negative score.
    return static_cast<int>(std::clamp<int64_t>(points, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace game
