#pragma once

namespace game {

// What the game hub asks of the play components above it (tray, dragged
// piece, hint, tutorial). The play scene assembly hands the hub one.
class Brava_PlaySide {
public:
    virtual ~Brava_PlaySide() = default;
    // Tray, then tutorial, at scene start.
    virtual void PreloadPlay() = 0;
    // The first-launch tutorial takes the board.
    virtual void StartTutorial() = 0;
    // Three new pieces from the model, shown in the slots.
    virtual void DealNewPattems() = 0;
    // The slots show the model's tray as it is (a resumed game).
    virtual void ShowModelTray() = 0;
    // Tray emptied, dragged piece back to the pool, hint hidden.
    virtual void ClearPlay() = 0;
};

}  // namespace game
