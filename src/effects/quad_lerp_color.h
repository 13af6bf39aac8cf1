#pragma once
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/render.h"

namespace effects {

// A banded background rectangle coloured from its material's colours.
class QuadLerpColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> bgMat = std::make_shared<engine::Material>();
    float f = 0.25f;
    float f2 = 0.25f;
    engine::MeshRenderer* meshRenderer = nullptr;
    engine::Color color0, color1, color23, color67;

    void Awake() override;
    void SetColor();
};

}  // namespace effects
