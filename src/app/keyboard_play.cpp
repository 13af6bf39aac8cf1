/*
 * Turns key presses into the pointer events a finger would make, so pieces are dragged and buttons
 * pressed through the engine's ordinary input. Once a frame Update first moves the current gesture
 * on, then hands the queued keys to OnKey, which plays the board while the tray can be reached and
 * walks the focus ring otherwise. A gesture goes from PickUp through PickingUp and Holding to
 * LetGo, with phase_ recording how far it has come. The finger and the piece's anchor are
 * different points; grip_ is the gap between them, known once the piece is held.
 */
#include "app/keyboard_play.h"

#include <algorithm>

#include "app/game_bridge.h"
#include "app/keyboard_focus.h"
#include "game/game_state.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace app {
namespace {
using engine::Key;
constexpr int kSlots = 3;
constexpr int kBoardCells = 10;
// A pick-up that has not taken hold after this many frames did not happen.
constexpr int kPickUpFrames = 120;
// An anchor here rounds to row -2: off the board.
constexpr float kBelowBoard = -1.6f;

bool ToScreen(engine::Vec3 world, engine::Vec2& out) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vec3 s = cam->WorldToScreenPoint(world);
    out = {s.x, s.y};
    return true;
}
}  // namespace

// Compares squared distances, which order the cells as true distances would and stay whole
// numbers. From (5, 4), the cells (5, 6) and (3, 4) both score 4, and the pair comparison then
// picks (3, 4). A bestDistance of -1 means no cell has been seen yet.
std::pair<int, int> PickUpCell(const std::vector<std::pair<int, int>>& fits, std::pair<int, int> preferred) {
    std::pair<int, int> best = preferred;
    long bestDistance = -1;
    for (const auto& cell : fits) {
        const long dr = cell.first - preferred.first, dc = cell.second - preferred.second;
        const long distance = dr * dr + dc * dc;
        if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && cell < best)) {
            best = cell;
            bestDistance = distance;
        }
    }
    return best;
}

KeyboardPlay* KeyboardPlay::Create() {
    auto* root = engine::GameObject::Create("KeyboardPlay");
    engine::GameObject::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = KeyboardFocus::kSortingOrder;
    auto* play = root->AddComponent<KeyboardPlay>();
    play->focus_ = root->AddComponent<KeyboardFocus>();
    main_ = play;
    return play;
}

// The check keeps a newer instance registered when an older one is destroyed after it.
void KeyboardPlay::OnDestroy() {
    if (main_ == this) main_ = nullptr;
}

bool KeyboardPlay::PlayReachable() const {
    if (game::Brava_GameState::state != game::Brava_GameState::State::Ingame) return false;
    // A panel or an ad over the tray takes the finger first.
    for (int i = 0; i < kSlots; ++i) {
        engine::Vec3 anchor;
        engine::Vec2 p;
        // The first slot that gives a screen point decides for the whole tray; later slots are not
        // looked at.
        if (bridge::SlotAnchorWorld(i, anchor) && ToScreen(anchor, p)) return engine::Input::RaycastUI(p) == nullptr;
    }
    // With no slot to test, a gesture under way still counts as play, so the arrows and Enter go
    // on steering it.
    return phase_ != Phase::Idle;
}

// Tries the slots after `after` in the direction of `step`, wrapping round and ending on `after`
// itself. The extra + kSlots mends C++'s negative remainder: from slot 0 with step -1, -1 % 3 is
// -1, which becomes 2.
int KeyboardPlay::NextFilledSlot(int after, int step) const {
    for (int k = 1; k <= kSlots; ++k) {
        const int i = ((after + step * k) % kSlots + kSlots) % kSlots;
        engine::Vec3 anchor;
        if (bridge::SlotAnchorWorld(i, anchor)) return i;
    }
    return -1;
}

void KeyboardPlay::Press(engine::Vec2 point) {
    engine::Input::FeedPointerDown(point.x, point.y);
    engine::Input::FeedPointerUp(point.x, point.y);
}

void KeyboardPlay::PickUp(int slot) {
    // There is one pointer, so a piece already in hand goes back first, even if the new slot then
    // proves empty or is -1.
    if (phase_ != Phase::Idle) LetGo(true);
    engine::Vec3 anchor;
    engine::Vec2 p;
    if (slot < 0 || !bridge::SlotAnchorWorld(slot, anchor) || !ToScreen(anchor, p)) return;
    engine::Input::FeedPointerDown(p.x, p.y);
    pressWorld_ = finger_ = anchor;
    // Every pick-up starts from the same cell, never from the last drop's
    // (now covered, which would hide the piece under the board's blocks).
    const auto [row, col] = PickUpCell(bridge::FitCells(slot), {kStartRow, kStartCol});
    cursorRow_ = row;
    cursorCol_ = col;
    slot_ = slot;
    waited_ = 0;
    phase_ = Phase::PickingUp;
}

void KeyboardPlay::LetGo(bool cancel) {
    // Taken back: the finger lets go with the piece's anchor under the
    // board's bottom row, which no drop accepts, so the piece flies home.
    engine::Vec3 at = finger_;
    // The anchor is finger plus grip, so with a grip y of 2 the finger goes to -3.6 to bring the
    // anchor to -1.6. Before Holding the grip is not measured yet, so the finger lifts where it
    // went down.
    if (cancel) at = phase_ == Phase::Holding ? engine::Vec3{finger_.x, kBelowBoard - grip_.y, 0} : pressWorld_;
    engine::Vec2 p;
    if (ToScreen(at, p)) {
        engine::Input::FeedPointerMove(p.x, p.y);
        engine::Input::FeedPointerUp(p.x, p.y);
    }
    phase_ = Phase::Idle;
    dropWhenHeld_ = false;
}

void KeyboardPlay::AimAtCursor() {
    // Column is x and row is y, one world unit a cell. For column 4 and a grip x of 0.5 the finger
    // goes to 3.5, which puts the anchor on 4.
    finger_ = {static_cast<float>(cursorCol_) - grip_.x, static_cast<float>(cursorRow_) - grip_.y, 0};
    engine::Vec2 p;
    if (ToScreen(finger_, p)) engine::Input::FeedPointerMove(p.x, p.y);
}

void KeyboardPlay::OnKey(Key key) {
    if (key == Key::Escape) {
        if (phase_ != Phase::Idle) {
            LetGo(true);
        } else {
            engine::Input::FeedBackKey();
        }
        return;
    }
    if (PlayReachable()) {
        focus_->Clear();
        switch (key) {
            case Key::Digit1: PickUp(0); return;
            case Key::Digit2: PickUp(1); return;
            case Key::Digit3: PickUp(2); return;
            // When idle, -1 makes slot 0 the first one tried, and kSlots does the same for slot 2
            // going backwards.
            case Key::Tab: PickUp(NextFilledSlot(phase_ == Phase::Idle ? -1 : slot_, 1)); return;
            case Key::BackTab: PickUp(NextFilledSlot(phase_ == Phase::Idle ? kSlots : slot_, -1)); return;
            case Key::Left: case Key::Right: case Key::Up: case Key::Down:
                if (phase_ == Phase::Idle) {
                    PickUp(NextFilledSlot(-1, 1));
                    return;
                }
                cursorCol_ = std::clamp(cursorCol_ + (key == Key::Right) - (key == Key::Left), 0, kBoardCells - 1);
                cursorRow_ = std::clamp(cursorRow_ + (key == Key::Up) - (key == Key::Down), 0, kBoardCells - 1);
                // During PickingUp the arrows move the cursor alone; Update aims at it once the
                // grip is known.
                if (phase_ == Phase::Holding) AimAtCursor();
                return;
            case Key::Enter: case Key::Space:
                // Enter pressed before the piece is held is remembered, and Update drops the piece
                // as soon as it has been aimed.
                if (phase_ == Phase::Holding) LetGo(false);
                else if (phase_ == Phase::PickingUp) dropWhenHeld_ = true;
                else PickUp(NextFilledSlot(-1, 1));
                return;
            case Key::Escape: return;
        }
    }
    if (phase_ != Phase::Idle) LetGo(true);
    using M = KeyboardFocus::Move;
    switch (key) {
        case Key::Tab: focus_->Step(M::Next); break;
        case Key::BackTab: focus_->Step(M::Previous); break;
        case Key::Left: focus_->Step(M::Left); break;
        case Key::Right: focus_->Step(M::Right); break;
        case Key::Up: focus_->Step(M::Up); break;
        case Key::Down: focus_->Step(M::Down); break;
        case Key::Enter: case Key::Space: {
            KeyboardFocus::Target t;
            if (focus_->Focused(t)) Press(t.point);
            else focus_->Step(M::Next);
            break;
        }
        default: break;
    }
}

void KeyboardPlay::Update() {
    // PickUp runs at the end of an Update, so skipping the first count gives the press a frame to
    // take effect.
    if (phase_ == Phase::PickingUp && ++waited_ > 1) {
        engine::Vec3 held;
        if (!bridge::PickUpAnimating() && bridge::DraggedAnchorWorld(held)) {
            // Measured after the lift animation, when the anchor no longer moves relative to the
            // finger. The aim must come before a remembered drop, or the piece would be released
            // over the tray.
            grip_ = {held.x - finger_.x, held.y - finger_.y, 0};
            phase_ = Phase::Holding;
            AimAtCursor();
            if (dropWhenHeld_) LetGo(false);
        } else if (waited_ > kPickUpFrames) {
            LetGo(true);  // the press took nothing (a covered or empty slot)
        }
    } else if (phase_ == Phase::Holding) {
        engine::Vec3 held;
        // The game let the piece go by itself.
        if (!engine::Input::GetMouseButton() || !bridge::DraggedAnchorWorld(held)) phase_ = Phase::Idle;
    }
    // Keys come after the phase update, so a piece that became held in this frame already answers
    // to them.
    for (Key key : engine::Input::TakeKeys()) OnKey(key);
}

}  // namespace app
