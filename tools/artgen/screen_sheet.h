#pragma once
#include <string>
#include <vector>

#include "platform/imageio/image.h"

namespace artgen {

// One overview picture of several screenshots of the game, in rows of
// `columns`, each scaled to `tileWidth` pixels and captioned above, for
// reviewing every screen at a glance.
class ScreenSheet {
public:
    struct Shot {
        std::string caption;
        imageio::Image image;  // empty: drawn as a blank tile
    };
    static imageio::Image Build(const std::string& title, const std::vector<Shot>& shots, int columns, int tileWidth);
};

}  // namespace artgen
