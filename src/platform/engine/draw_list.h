#pragma once
#include <string>
#include <vector>

#include "platform/engine/math_types.h"

namespace engine {

struct Mesh;
class Material;

// One thing to draw, already in screen pixels (origin top-left, y down, as
// rasterisers want it). Strings point into the components and stay valid
// until the next frame's logic runs.
struct DrawCommand {
    enum class Kind { Sprite, Text, Mesh, Rect };
    Kind kind = Kind::Sprite;
    const std::string* sprite = nullptr;  // Sprite, Rect with a picture
    const std::string* text = nullptr;    // Text
    Vec2 center{};                        // screen pixels
    Vec2 size{};                          // screen pixels, before rotation
    float rotation = 0;                   // degrees, counter-clockwise on screen
    Color color{};
    bool flipX = false;
    float fontPixels = 0;                 // Text
    int align = 0;                        // Text: -1 left, 0 centre, 1 right
    bool bold = false;
    Color outline{0, 0, 0, 0};            // Text: a ring around the letters
    float outlinePixels = 0;
    Color shadow{0, 0, 0, 0};             // Text: a copy below the letters
    float shadowPixels = 0;
    float cornerRadius = 0;               // Rect, pixels
    bool grey = false;                    // drawn through the grey switch
    float greyAmount = 0;
    const Mesh* mesh = nullptr;           // Mesh: vertices in world space
    const Material* material = nullptr;
    float meshAlpha = 1;
    // Mesh vertices to screen: x' = ax * x + bx, y' = ay * y + by.
    float ax = 1, bx = 0, ay = 1, by = 0;
};

struct DrawList {
    Color clearColor{0, 0, 0, 1};
    int width = 0, height = 0;
    std::vector<DrawCommand> commands;
};

// Walks the scene: world objects through the main camera sorted by sorting
// order, then each canvas in order, in hierarchy order. Reuses `out`'s storage.
void CollectDrawList(DrawList& out);

}  // namespace engine
