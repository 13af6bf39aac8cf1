#pragma once
#include <string>
#include <vector>

#include "platform/imageio/image.h"

namespace artgen {

// One overview picture of every generated image, each scaled to fit a tile
// and labelled with its name, on the game's deep blue, for looking at the
// whole set at once.
class ContactSheet {
public:
    struct Item {
        std::string label;
        const imageio::Image* image;
    };
    static imageio::Image Build(const std::vector<Item>& items, int sheetWidth = 1400);
    // Area-averaged downscale (straight alpha weighted by alpha).
    static imageio::Image Downscale(const imageio::Image& src, int w, int h);
};

}  // namespace artgen
