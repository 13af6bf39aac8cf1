#pragma once

namespace game {

// A board or pattern cell: `R` is the row (0 at the bottom), `C` the column
// (0 at the left).
struct Vec2 {
    int R = 0;
    int C = 0;
    constexpr bool operator==(const Vec2&) const = default;
};

}  // namespace game
