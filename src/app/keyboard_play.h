#pragma once
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/keys.h"
#include "platform/engine/math_types.h"

namespace app {

class KeyboardFocus;

// Where a lifted piece's anchor starts: `preferred` (row, col) when the
// piece fits there, else the nearest cell of `fits` (straight-line
// distance; of equals, the lowest row, then the lowest column), else
// `preferred` when it fits nowhere.
std::pair<int, int> PickUpCell(const std::vector<std::pair<int, int>>& fits, std::pair<int, int> preferred);

// Plays the game from the keyboard by making the gestures a finger makes:
// a number key or Tab presses on a tray piece and holds it, the arrows
// slide the held finger one board cell at a time (so the drag snaps,
// shadows and previews lines as it always does), Enter or Space lets go,
// and Esc takes the held piece back to its slot or, with nothing held, is
// the back key. Where a panel covers the board, Tab and the arrows walk its
// buttons and Enter or Space presses the one in focus.
class KeyboardPlay : public engine::Component {
public:
    // Creates the persistent object (with the focus ring's canvas).
    static KeyboardPlay* Create();
    static KeyboardPlay* Main() { return main_; }

    void Update() override;
    void OnDestroy() override;
    // Still picking up or aiming a piece.
    bool busy() const { return phase_ == Phase::PickingUp || dropWhenHeld_; }

private:
    enum class Phase { Idle, PickingUp, Holding };
    void OnKey(engine::Key key);
    bool PlayReachable() const;
    void PickUp(int slot);
    void LetGo(bool cancel);
    void AimAtCursor();
    void Press(engine::Vec2 point);
    int NextFilledSlot(int after, int step) const;

    static inline KeyboardPlay* main_ = nullptr;
    KeyboardFocus* focus_ = nullptr;
    Phase phase_ = Phase::Idle;
    int slot_ = -1;
    int waited_ = 0;
    bool dropWhenHeld_ = false;
    static constexpr int kStartRow = 5, kStartCol = 4;  // where a lifted piece starts, when it fits there
    int cursorRow_ = kStartRow, cursorCol_ = kStartCol;  // the board cell the held piece's anchor aims at
    engine::Vec3 pressWorld_{};          // where the finger went down
    engine::Vec3 finger_{};              // the finger now, world units
    engine::Vec3 grip_{};                // the held anchor minus the finger
};

}  // namespace app
