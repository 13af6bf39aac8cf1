#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"

namespace engine {
class GameObject;
}

namespace app {

// The buttons a finger could press now, walked with Tab and the arrow keys
// and pressed with Enter or Space, with a ring drawn around the one in focus.
// Lives on its own canvas over everything.
class KeyboardFocus : public engine::Component {
public:
    static constexpr int kSortingOrder = 30001;  // over the ad network's canvas
    enum class Move { Next, Previous, Left, Right, Up, Down };

    // Something a press can reach: where it is on the screen and its box.
    struct Target {
        engine::GameObject* object = nullptr;
        engine::Vec2 point{};  // screen pixels, origin bottom-left
        engine::Rect box{};
    };

    // Every reachable target now, in reading order (top to bottom, then left
    // to right). Tray slots are left to keyboard play.
    static std::vector<Target> Reachable();

    // Moves the focus; the first move shows it on the first target.
    void Step(Move move);
    // The target in focus when it can still be reached.
    bool Focused(Target& out) const;
    void Clear() { focused_ = nullptr; }

    void Start() override;
    void LateUpdate() override;

private:
    void PlaceRing(const engine::Rect& box);
    engine::GameObject* focused_ = nullptr;  // compared, never followed, until found reachable again
    engine::GameObject* ring_[4] = {};
};

}  // namespace app
