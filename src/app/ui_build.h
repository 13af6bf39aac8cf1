#pragma once
#include <functional>
#include <string>

#include "platform/engine/math_types.h"

namespace engine {
class GameObject;
class UIImage;
class UIText;
}  // namespace engine

namespace app {

// Small helpers that build the UI of the scenes in reference units
// (1080 x 1920 canvas, origin at the lower left).
class UiBuild {
public:
    // A canvas root with a full-screen rectangle.
    static engine::GameObject* Canvas(const std::string& name, int sortingOrder);
    // A rectangle: anchors (both corners), pivot, position and size.
    static engine::GameObject* Rect(engine::GameObject* parent, const std::string& name, engine::Vec2 anchorMin,
                                    engine::Vec2 anchorMax, engine::Vec2 pos, engine::Vec2 size,
                                    engine::Vec2 pivot = {0.5f, 0.5f});
    // A rectangle filling its parent.
    static engine::GameObject* Fill(engine::GameObject* parent, const std::string& name);
    static engine::UIImage* Image(engine::GameObject* obj, const std::string& sprite, engine::Color color,
                                  float cornerRadius = 0, bool raycast = true);
    static engine::UIText* Text(engine::GameObject* obj, const std::string& text, float size, engine::Color color);
    // A button with a picture and a label; `press` adds the press effect.
    static engine::GameObject* Button(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                                      engine::Vec2 size, const std::string& sprite, engine::Color color,
                                      const std::string& label, std::function<void()> onClick, bool press = true);
};

}  // namespace app
