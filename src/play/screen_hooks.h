#pragma once

namespace play {

// Connects the board and play components to the screens of the main scene
// (sound player, header, floating scores, game-over screen, palette, camera
// fitter, analytics glue). Each hook looks its screen up at the moment of
// the call, so the order in which the scene's objects are made is free and a
// missing screen is simply skipped. Hooks already set are left as they are.
class Brava_ScreenHooks {
public:
    static void Wire();
};

}  // namespace play
