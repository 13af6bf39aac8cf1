/*
 * Builds a two-colour banded rectangle when the object starts and gives it to the object's
 * MeshRenderer; after changing a field, call Build again.
 */
#include "effects/bg_quad_mesh.h"

#include "effects/background_mesh.h"
#include "platform/engine/game_object.h"
#include "platform/engine/wiring_assert.h"

namespace effects {

void BgQuadMesh::Start() { Build(); }

void BgQuadMesh::Build() {
    auto* mr = gameObject()->GetComponent<engine::MeshRenderer>();
    BP_ASSERT(mr, "BgQuadMesh needs a MeshRenderer on its object");
    engine::Mesh m = BackgroundMesh::CenterBands(f);
    // For positive f these four lie at f or above and the others at -f or below, so only the
    // centre band blends.
    for (int i : {0, 1, 2, 7}) m.colors[static_cast<size_t>(i)] = color0;
    for (int i : {3, 4, 5, 6}) m.colors[static_cast<size_t>(i)] = color1;
    *mr->mesh = m;
    mr->material = bgMat;
}

}  // namespace effects
