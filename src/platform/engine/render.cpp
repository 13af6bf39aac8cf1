/*
 * Holds the global shader values and the list of enabled cameras, and does the geometry between
 * screen, world and collider space. Cameras add and remove themselves through their enable and
 * disable hooks, and both conversions use the first-hand state of the camera's transform and the
 * current screen frame, so results follow a resize at once.
 */
#include "platform/engine/render.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine {
namespace {
struct ShaderGlobals {
    std::map<std::string, float> floats;
    std::set<std::string> keywords;
};
ShaderGlobals& Globals() {
    static ShaderGlobals g;
    return g;
}
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

void Shader::SetGlobalFloat(const std::string& name, float v) { Globals().floats[name] = v; }
float Shader::GetGlobalFloat(const std::string& name, float fallback) {
    // find is used because operator[] would add the missing name with value 0.
    auto it = Globals().floats.find(name);
    return it == Globals().floats.end() ? fallback : it->second;
}
void Shader::EnableKeyword(const std::string& k) { Globals().keywords.insert(k); }
// Keywords are a set, not a count: one disable undoes any number of enables.
void Shader::DisableKeyword(const std::string& k) { Globals().keywords.erase(k); }
bool Shader::IsKeywordEnabled(const std::string& k) { return Globals().keywords.count(k) != 0; }
void Shader::Reset() {
    Globals().floats.clear();
    Globals().keywords.clear();
}

Camera* Camera::main() {
    auto& cams = Cameras();
    return cams.empty() ? nullptr : cams.front();
}
// Cameras are listed in the order they were enabled, so one that is disabled and enabled again
// goes to the back and may stop being main().
void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() {
    auto& cams = Cameras();
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}
// The list holds raw pointers, so a destroyed camera must leave it; removing one that is already
// gone does nothing.
void Camera::OnDestroy() { OnDisable(); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 c = transform().position();
    const Rect& f = Screen::layout().frame;
    const float h = 2 * orthographicSize, w = h * aspect();
    // Turns the pixel into a fraction of the frame, centres it and scales it to world units. With
    // a 540 by 960 frame at the origin, size 5 and the camera at 0, h is 10 and w 5.625, so pixel
    // x 540 maps to 2.8125. z passes through.
    return {c.x + ((screen.x - f.x) / f.width - 0.5f) * w, c.y + ((screen.y - f.y) / f.height - 0.5f) * h, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 c = transform().position();
    const Rect& f = Screen::layout().frame;
    const float h = 2 * orthographicSize, w = h * aspect();
    // The exact reverse of the steps in ScreenToWorldPoint, so a change to one must be mirrored in
    // the other.
    return {f.x + ((world.x - c.x) / w + 0.5f) * f.width, f.y + ((world.y - c.y) / h + 0.5f) * f.height, world.z};
}

bool BoxCollider2D::ContainsWorldPoint(Vec3 world) const {
    const Transform& t = transform();
    const Vec3 local = t.InverseTransformPoint(world);
    // Tested in the object's local space, so size and offset are local units. Edges count as hits:
    // with size 1 and no offset, local x 0.5 is inside.
    return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

}  // namespace engine
