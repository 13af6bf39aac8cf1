#pragma once
#include <vector>

#include "artgen/icon_art.h"

namespace artgen {

// The app icon in the sizes a browser asks for to install the page: plain
// ones (corners transparent), and full-bleed ones that a launcher may crop
// to any shape (the blocks inside the central circle of 80 % of the size).
class WebIcons {
public:
    static std::vector<IconArt::Named> All();
    static imageio::Image FullBleed(int size);
};

}  // namespace artgen
