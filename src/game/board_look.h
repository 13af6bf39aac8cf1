#pragma once
#include <string>

namespace game {

// How the board looks: block pictures of the palette and the camera fit.
class Brava_BoardLook {
public:
    virtual ~Brava_BoardLook() = default;
    // The board size to fit the layout to.
    virtual void FitScreen(int numberRow, int numberCol) {}
    // Sprite of an index (0 highlight, 1 normal, 10 grey).
    virtual std::string SpriteData(int index) const { return "block_" + std::to_string(index); }
    // Sprite of a grey level; until a palette is wired, normal or grey.
    virtual std::string SpriteGray(float level) const { return level < 0.05f ? SpriteData(1) : SpriteData(10); }
};

}  // namespace game
