#pragma once
#include <vector>

#include "artgen/icon_art.h"

namespace artgen {

// The icons of the maker's other apps in the built-in more-apps list: one
// rounded tile per game kind (gems, words, numbers, bubbles), each in its own
// colours so the row reads as different games at a glance.
class PromoArt {
public:
    static constexpr int kSize = 256;
    // "more_app_jewel", "more_app_word", "more_app_sudoku", "more_app_bubble".
    static std::vector<IconArt::Named> MoreAppIcons();
};

}  // namespace artgen
