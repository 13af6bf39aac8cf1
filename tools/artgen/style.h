#pragma once
#include "artgen/canvas.h"

namespace artgen {

// The house look shared by blocks, buttons, stars and trophies: a body with a
// top-to-bottom gradient, a bevel lit from the top left, a darker rim, a glossy
// highlight band over the upper part and a small specular spot. Keeping it in
// one place keeps every glossy thing in the game lit the same way.
struct GlossStyle {
    float top = 0, bottom = 100;  // design y extent of the shape, for the gradient
    float bevel = 10;             // bevel width (design units)
    float rim = 1.6f;             // dark rim width
    float gloss = 0.42f;          // opacity of the highlight band at its top
    float glossInset = 9;         // highlight band starts this far inside the edge
    float glossDepth = 0.48f;     // highlight band covers this fraction of the height
    bool specular = true;
    float gradient = 0.16f;       // brightness difference between top and bottom
};

class Style {
public:
    static constexpr P2 kLight{-0.7071f, -0.7071f};  // towards the light (top left, y down)

    static void Glossy(Canvas& c, const Field& shape, Rgba base, const GlossStyle& s);
    // A soft drop shadow of the shape, offset down.
    static void DropShadow(Canvas& c, const Field& shape, P2 offset, float soft, float alpha);
    // A recessed slot: darker at the top inside edge, a light lip at the bottom.
    static void Inset(Canvas& c, const Field& shape, Rgba base, float depth);
};

}  // namespace artgen
