#include "effects/bg_quad_mesh.h"

#include "effects/background_mesh.h"
#include "platform/engine/game_object.h"

namespace effects {

void BgQuadMesh::Start() { Build(); }

void BgQuadMesh::Build() {
    auto* mr = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!mr) return;  // the object is expected to carry its renderer
    engine::Mesh m = BackgroundMesh::CenterBands(f);
    for (int i : {0, 1, 2, 7}) m.colors[static_cast<size_t>(i)] = color0;
    for (int i : {3, 4, 5, 6}) m.colors[static_cast<size_t>(i)] = color1;
    *mr->mesh = m;
    mr->material = bgMat;
}

}  // namespace effects
