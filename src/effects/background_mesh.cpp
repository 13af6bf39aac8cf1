/*
 * Builds the banded rectangles and paints their vertices from a material. The colouring methods
 * address vertices by fixed index, so the vertex order here and the indices there must change
 * together.
 */
#include "effects/background_mesh.h"

namespace effects {

engine::Mesh BackgroundMesh::CenterBands(float f) {
    engine::Mesh m;
    // Clockwise from the top left: 1 to 4 run down the right edge, 5 to 7 up the left. With f =
    // 0.25 the centre band spans y from -0.25 to 0.25.
    m.vertices = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0},   {0.5f, f, 0},  {0.5f, -f, 0},
                  {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, -f, 0}, {-0.5f, f, 0}};
    m.triangles = {0, 1, 7, 7, 1, 2, 7, 2, 6, 6, 2, 3, 6, 3, 5, 5, 3, 4};
    m.colors.assign(m.vertices.size(), engine::Color::White());
    return m;
}

engine::Mesh BackgroundMesh::LerpBands(float f) {
    engine::Mesh m = CenterBands(f);
    // Adds 8 to 11 as a middle column, top to bottom; the first eight keep their indices.
    m.vertices.insert(m.vertices.end(), {{0, 0.5f, 0}, {0, f, 0}, {0, -f, 0}, {0, -0.5f, 0}});
    m.triangles = {0, 8, 7, 7, 8, 9,  7, 9, 6, 6, 9, 10, 6, 10, 5, 5, 10, 11,
                   8, 1, 9, 9, 1, 2, 9, 2, 10, 10, 2, 3, 10, 3, 11, 11, 3, 4};
    m.colors.assign(m.vertices.size(), engine::Color::White());
    return m;
}

void BackgroundMesh::ColorCenterBands(engine::Mesh& mesh, const engine::Material& mat) {
    const engine::Color c0 = mat.GetColor("_Color0"), c1 = mat.GetColor("_Color1");
    const engine::Color c23 = mat.GetColor("_Color23"), c67 = mat.GetColor("_Color67");
    mesh.colors.resize(mesh.vertices.size());
    mesh.colors[0] = mesh.colors[5] = c0;
    mesh.colors[1] = mesh.colors[4] = c1;
    mesh.colors[2] = mesh.colors[3] = c23;
    mesh.colors[6] = mesh.colors[7] = c67;
}

void BackgroundMesh::ColorLerpBands(engine::Mesh& mesh, const engine::Material& mat) {
    ColorCenterBands(mesh, mat);
    // An eight-vertex mesh has no middle column to paint.
    if (mesh.colors.size() < 12) return;
    // The middle column repeats the left edge, so the left half is even from side to side and the
    // blend towards the right-hand colours happens in the right half.
    mesh.colors[8] = mesh.colors[11] = mat.GetColor("_Color0");
    mesh.colors[9] = mesh.colors[10] = mat.GetColor("_Color67");
}

}  // namespace effects
