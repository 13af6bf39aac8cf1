#pragma once
#include <string>
#include <vector>

#include "artgen/geometry.h"
#include "platform/imageio/image.h"

namespace artgen {

// The praise words shown after big clears and the new-best banner, drawn as
// complete pictures (lettering, outline, shadow) with the built-in stroke face
// so they need no font at run time.
class PraiseArt {
public:
    struct Named {
        std::string name;
        std::string text;
        imageio::Image image;
    };
    static std::vector<Named> All();
    static imageio::Image Word(const std::string& text, Rgba top, Rgba bottom, Rgba outline);
};

}  // namespace artgen
