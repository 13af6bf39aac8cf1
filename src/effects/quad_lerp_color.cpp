/*
 * Builds a background mesh of lerp bands in Awake, on a renderer it finds or adds, and colours it
 * on request. After changing the material's colours, call SetColor again to pass them to the mesh.
 */
#include "effects/quad_lerp_color.h"

#include "effects/background_mesh.h"
#include "platform/engine/game_object.h"
#include "platform/engine/wiring_assert.h"

namespace effects {

void QuadLerpColor::Awake() {
    meshRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!meshRenderer) meshRenderer = gameObject()->AddComponent<engine::MeshRenderer>();
    *meshRenderer->mesh = BackgroundMesh::LerpBands(f);
    // The renderer and this component share one material; bgMat must not be null once SetColor is
    // called, as it is read there unchecked.
    meshRenderer->material = bgMat;
}

void QuadLerpColor::SetColor() {
    BP_ASSERT(meshRenderer, "QuadLerpColor::SetColor needs Awake to have added its mesh renderer");
    color0 = bgMat->GetColor("_Color0");
    color1 = bgMat->GetColor("_Color1");
    color23 = bgMat->GetColor("_Color23");
    color67 = bgMat->GetColor("_Color67");
    BackgroundMesh::ColorLerpBands(*meshRenderer->mesh, *bgMat);
}

}  // namespace effects
