#pragma once
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/render.h"

namespace effects {

// A background rectangle blending from `color0` at the top to `color1` at
// the bottom through its centre band.
class BgQuadMesh : public engine::Component {
public:
    std::shared_ptr<engine::Material> bgMat = std::make_shared<engine::Material>();
    engine::Color color0{0.2f, 0.25f, 0.5f, 1};
    engine::Color color1{0.1f, 0.1f, 0.25f, 1};
    float f = 0.25f;

    void Start() override;
    void Build();
};

}  // namespace effects
