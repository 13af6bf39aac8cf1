#pragma once
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

namespace screens {

// Shows the tappable icons above the board (sound, pause) only while a game
// is in play or settling, faded with the header they belong to; over the
// game-over panel, the rate popup, pause and home they are hidden and take
// no tap. Lives on an object that stays active.
class HeaderIconsView : public engine::Component {
public:
    std::vector<engine::GameObject*> icons;
    engine::GameObject* header = nullptr;  // the header's panel (its group alpha)
    float fadeSpeed = 6;                   // alpha per second of unscaled time

    void Start() override;
    void Update() override;
    // The alpha the icons head for now: the header's, or 0 where they must not be pressed.
    float TargetAlpha() const;
    float alpha() const { return alpha_; }

private:
    void Apply();
    float alpha_ = 0;
};

}  // namespace screens
