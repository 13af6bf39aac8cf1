#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/render.h"

namespace effects {

// Cycles a material's main texture on every press of the pointer.
class TextureChange : public engine::Component {
public:
    std::vector<std::string> _texture;
    std::shared_ptr<engine::Material> _material;
    int i = 0;
    static constexpr const char* kMainTexture = "_MainTex";

    void Update() override;
    // The index after a press: wraps after the last and below 0.
    static int NextIndex(int i, int count);
    // The texture currently set on the material.
    std::string current;
};

}  // namespace effects
