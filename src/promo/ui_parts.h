#pragma once
#include <string>

#include "platform/engine/math_types.h"

namespace engine {
class GameObject;
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

// Small helpers the promotion builders share to lay out UI elements.
namespace promo::ui {

engine::RectTransform* Place(engine::GameObject* o, engine::Vec2 pos, engine::Vec2 size,
                             engine::Vec2 anchor = {0.5f, 0.5f});
engine::RectTransform* Stretch(engine::GameObject* o);
engine::UIImage* Image(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 pos, engine::Vec2 size);
engine::UIText* Text(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                     engine::Vec2 pos, engine::Vec2 size);

}  // namespace promo::ui
