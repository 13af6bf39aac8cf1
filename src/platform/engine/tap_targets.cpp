/*
 * Keeps a list of names and the objects they stand for, and turns an object into the screen point
 * to tap. The list holds plain pointers without owning them, so an object has to be unregistered
 * before it is destroyed.
 */
#include "platform/engine/tap_targets.h"

#include <algorithm>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace engine {
namespace {
std::vector<std::pair<std::string, GameObject*>>& Map() {
    static std::vector<std::pair<std::string, GameObject*>> m;
    return m;
}
}  // namespace

void TapTargets::Register(const std::string& name, GameObject* object) {
    auto& m = Map();
    for (auto& e : m)
        if (e.first == name) {
            // A name is unique: registering it again redirects it to the new object.
            e.second = object;
            return;
        }
    m.emplace_back(name, object);
}

void TapTargets::Unregister(GameObject* object) {
    auto& m = Map();
    // Removes every name that points at this object, as one object may have several.
    m.erase(std::remove_if(m.begin(), m.end(), [object](auto& e) { return e.second == object; }), m.end());
}

GameObject* TapTargets::Find(const std::string& name) {
    for (auto& e : Map())
        if (e.first == name) return e.second;
    return nullptr;
}

bool TapTargets::ScreenPoint(const GameObject* object, Vec2& out) {
    if (!object) return false;
    if (auto* rt = object->GetComponent<RectTransform>()) {
        out = rt->ScreenRect().Center();
        return true;
    }
    Camera* cam = Camera::main();
    // On failure the output is left untouched.
    if (!cam) return false;
    Vec3 world = object->transform().position();
    if (auto* c = object->GetComponent<BoxCollider2D>()) {
        // The collider's offset is local, so it goes through the transform to aim at the
        // collider's centre rather than the object's pivot.
        world = const_cast<Transform&>(object->transform()).TransformPoint({c->offset.x, c->offset.y, 0});
    }
    const Vec3 s = cam->WorldToScreenPoint(world);
    out = {s.x, s.y};
    return true;
}

std::vector<std::string> TapTargets::Names() {
    std::vector<std::string> names;
    for (auto& e : Map()) names.push_back(e.first);
    return names;
}

void TapTargets::Clear() { Map().clear(); }

}  // namespace engine
