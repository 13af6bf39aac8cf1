/*
 * Builds a banded background mesh in Awake and colours it from the material on SetColor. A call
 * before Awake has found or added the renderer does nothing.
 */
#include "effects/quad_center_color.h"

#include "effects/background_mesh.h"
#include "platform/engine/game_object.h"

namespace effects {

void QuadCenterColor::Awake() {
    meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!meshRenderer) meshRenderer = gameObject()->AddComponent<engine::MeshRenderer>();
    *meshRenderer->mesh = BackgroundMesh::CenterBands(f);
    meshRenderer->material = bgMat;
}

void QuadCenterColor::SetColor() {
    if (!meshRenderer) return;
    // These fields are just copies for reading: the mesh takes its colours from bgMat, so changing
    // them recolours nothing.
    color0 = bgMat->GetColor("_Color0");
    color1 = bgMat->GetColor("_Color1");
    color23 = bgMat->GetColor("_Color23");
    color67 = bgMat->GetColor("_Color67");
    BackgroundMesh::ColorCenterBands(*meshRenderer->mesh, *bgMat);
}

}  // namespace effects
