#pragma once
#include <string>
#include <vector>

#include "platform/engine/math_types.h"

namespace engine {

class GameObject;

// Names of the things a finger can tap (buttons, icons), so scripted runs
// can say "tap pause" and press the real object through the real input path.
class TapTargets {
public:
    static void Register(const std::string& name, GameObject* object);
    static void Unregister(GameObject* object);
    static GameObject* Find(const std::string& name);
    // Screen point (pixels, origin bottom-left) at the centre of the object:
    // its UI rectangle, or its collider / position through the main camera.
    static bool ScreenPoint(const GameObject* object, Vec2& out);
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace engine
