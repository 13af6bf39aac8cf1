#pragma once

namespace engine {
class Transform;
}

namespace screens {

// The shared start of a tap on a game-scene icon: refused while its
// animation runs or while the pause or house-ad panel is up; otherwise the
// icon pops to 1.2 and back in 0.1 s a leg and `onClick` covers the pop.
class IconTap {
public:
    static bool Begin(engine::Transform& icon, bool& onClick);
};

}  // namespace screens
