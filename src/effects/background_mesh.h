#pragma once
#include "platform/engine/math_types.h"
#include "platform/engine/render.h"

namespace effects {

// Geometry of the banded background rectangles (unit square, z = 0).
class BackgroundMesh {
public:
    // Three horizontal bands: 8 vertices, 6 triangles; centre band half-height f.
    static engine::Mesh CenterBands(float f);
    // The same bands split into a left and a right half: 12 vertices, 12 triangles.
    static engine::Mesh LerpBands(float f);
    // Colours of the banded meshes from the material's "_Color0", "_Color1",
    // "_Color23" and "_Color67".
    static void ColorCenterBands(engine::Mesh& mesh, const engine::Material& mat);
    static void ColorLerpBands(engine::Mesh& mesh, const engine::Material& mat);
};

}  // namespace effects
