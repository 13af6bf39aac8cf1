#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/screen_layout.h"

namespace engine {

// The device screen in pixels (set by the window or the headless runtime),
// and where the portrait design sits in it.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static const ScreenLayout& layout() { return layout_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
        layout_ = ScreenLayout::Fit(width_, height_);
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline ScreenLayout layout_ = ScreenLayout::Fit(540, 960);
};

// A 2-D picture on a world object: a named sprite drawn as a quad of `size`
// world units (times the object's world scale), centred on the object.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Vec2 size{1, 1};
    engine::Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
};

// Text placed in the world (floating scores and the like).
class TextMesh : public Component {
public:
    enum class Anchor { Center, Left, Right };
    std::string text;
    float characterSize = 0.5f;  // world units of the text height
    engine::Color color = Color::White();
    Anchor anchor = Anchor::Center;
    int sortingOrder = 10;
    bool bold = true;
    // A ring of this colour around the letters (alpha 0: none), `outlineWidth`
    // of the text height wide, for text over busy or light ground.
    engine::Color outline{0, 0, 0, 0};
    float outlineWidth = 0.07f;
};

// Named shader properties of one material instance.
class Material {
public:
    std::string shader;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    void SetColor(const std::string& name, engine::Color c) { colors_[name] = c; }
    engine::Color GetColor(const std::string& name, engine::Color fallback = Color::White()) const {
        auto it = colors_.find(name);
        return it == colors_.end() ? fallback : it->second;
    }
    void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, engine::Color> colors_;
    std::set<std::string> keywords_;
};

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<engine::Color> colors;  // one per vertex
    std::vector<int> triangles;         // three indices a triangle
};

// A mesh with vertex colours drawn in the world (background quads).
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::shared_ptr<Material> material = std::make_shared<Material>();
    int sortingOrder = -100;
};

// Values every shader can read, and global keywords (the grey switch).
class Shader {
public:
    static void SetGlobalFloat(const std::string& name, float v);
    static float GetGlobalFloat(const std::string& name, float fallback = 0);
    static void EnableKeyword(const std::string& k);
    static void DisableKeyword(const std::string& k);
    static bool IsKeywordEnabled(const std::string& k);
    static void Reset();
};

// The orthographic game camera; `main` is the first enabled one.
class Camera : public Component {
public:
    float orthographicSize = 5;  // half of the visible height in world units
    engine::Color backgroundColor{0.1f, 0.1f, 0.2f, 1};
    static Camera* main();
    // Of the design's frame, which is all the camera shows.
    float aspect() const { return Screen::layout().frame.width / Screen::layout().frame.height; }
    // Screen pixels (origin bottom-left) to world and back, through the frame.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// An axis-aligned box on a world object that the pointer can touch.
class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool ContainsWorldPoint(Vec3 world) const;
};

}  // namespace engine
