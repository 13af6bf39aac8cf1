#pragma once

namespace game {

// The screens as the game hub asks them; the screen hub implements it and
// the scene assembly hands it to the game hub. Without screens it is unset.
class Brava_ScreenSide {
public:
    virtual ~Brava_ScreenSide() = default;
    // A game starts with the panels: state, header fade, panels reset, the
    // game's model side, the counters and their events.
    virtual void StartGame() = 0;
};

}  // namespace game
