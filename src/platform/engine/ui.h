#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"

namespace engine {

// Root of a screen-space UI drawn over the world, in the design's frame of
// the window (see ScreenLayout). Layout happens in reference units that are
// scaled to the frame, matching width and height by `match` (0 = width,
// 1 = height). The frame is never wider than the design, so matching the
// width keeps every panel whole on a tall one.
class Canvas : public Component {
public:
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    float match = 0;
    int sortingOrder = 0;
    float ScaleFactor() const;  // screen pixels per reference unit
    Rect CanvasRect() const;    // the whole canvas in reference units
};

// Position and size of a UI element inside its parent's rectangle.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Rectangle in canvas reference units (lower-left origin), before scale.
    Rect CanvasRectOf() const;
    // Rectangle in screen pixels (lower-left origin), with object scale applied.
    Rect ScreenRect() const;
    Canvas* canvas() const;
};

// Something the UI draws; can catch the pointer.
class UIGraphic : public Component {
public:
    engine::Color color = Color::White();
    bool raycastTarget = true;
};

class UIImage : public UIGraphic {
public:
    std::string sprite;  // empty: a plain coloured rectangle
    bool preserveAspect = false;
    float cornerRadius = 0;  // reference units; the renderer rounds the corners
    // A dim or a full-screen cover: drawn over the whole screen, the margins
    // beside the design's frame too (its own rect still takes the touches).
    bool fillsScreen = false;
};

class UIText : public UIGraphic {
public:
    enum class Align { Left, Center, Right };
    UIText() { raycastTarget = false; }
    std::string text;
    float fontSize = 48;  // reference units
    Align align = Align::Center;
    bool bold = true;
    // A copy of the text in this colour behind it, `shadowOffset` of the font
    // size down (alpha 0: none).
    Color shadow{0, 0, 0, 0};
    float shadowOffset = 0.06f;
};

// A pressable UI element: pressed and released over it makes a click.
class UIButton : public Component {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void Click();
    bool pressed() const { return pressed_; }

private:
    friend class Input;
    bool pressed_ = false;
};

// Alpha and interactivity of a whole panel (applies to all descendants).
class PanelGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Effective alpha of a UI element: its groups' alphas multiplied.
float GroupAlpha(const GameObject* object);
// Whether the element can take the pointer (all groups interactable and blocking).
bool GroupsAllowInput(const GameObject* object);

}  // namespace engine
