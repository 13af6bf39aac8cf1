/*
 * Drives a live game window by pushing SDL events and stepping the session frame by frame. The
 * input methods only queue an event, and the session advances in Frames and FramesUntil, so a
 * gesture needs frames after it to take effect. Drop joins these into one whole drag and judges it
 * by the board, and DropAnywhere repeats Drop until one lands.
 */
#pragma once
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "app/desktop/window_session.h"
#include "platform/engine/render.h"
#include "platform/headless/headless_runtime.h"
#include "play/play_debug.h"

namespace faults {

// Plays in a real window session through SDL's event queue.
class WindowPlayer {
public:
    explicit WindowPlayer(app::WindowSession& game) : game_(game) {}

    // False as soon as a step reports the session over, which a caller can also use to check that
    // a quit worked.
    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!game_.Step()) return false;
        return true;
    }
    // Tests done before each step, so a condition that already holds costs no frame. It is asked
    // again at the end and must stand repeated calls.
    bool FramesUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most && !done(); ++i)
            if (!game_.Step()) return false;
        return done();
    }
    void Mouse(Uint32 type, engine::Vec3 world) {
        const engine::Vec2 s = headless::HeadlessRuntime::WorldToScreen(world);
        int w = 0, h = 0;
        // SDL numbers windows from 1, so this is the first window the process made.
        SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
        SDL_Event e{};
        e.type = type;
        // Screen y counts up from the bottom and SDL's down from the top: in a window 960 high,
        // 200 becomes 760.
        const int x = static_cast<int>(s.x), y = static_cast<int>(static_cast<float>(h) - s.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // Drags a tray piece so its anchor block lands on the cell; true when
    // the board took it.
    bool Drop(int slot, int row, int col) {
        engine::Vec3 anchor, held;
        if (!play::debug::SlotAnchorWorld(slot, anchor)) return false;
        const auto before = play::debug::BoardRows();
        Mouse(SDL_MOUSEBUTTONDOWN, anchor);
        // The two frames let the press arrive first; otherwise the wait could end before the
        // pick-up has begun.
        if (!Frames(2) || !FramesUntil([] { return !play::debug::PickUpAnimating(); }, 600)) return false;
        if (!play::debug::DraggedAnchorWorld(held)) return false;
        // Two moves in one frame: the recording keeps the last.
        Mouse(SDL_MOUSEMOTION, {anchor.x + 0.5f, anchor.y + 0.5f, 0});
        // Takes off the piece's offset from the pointer: grabbed at (2, -3) and held at (2, -1),
        // it needs the pointer at (4, 3) to reach column 4, row 5.
        Mouse(SDL_MOUSEMOTION, {col - (held.x - anchor.x), row - (held.y - anchor.y), 0});
        if (!Frames(2)) return false;
        Mouse(SDL_MOUSEBUTTONUP, {0, 0, 0});  // the release counts where the finger was
        if (!Frames(45)) return false;
        return play::debug::BoardRows() != before;
    }
    // Some drop of some piece that the board takes.
    bool DropAnywhere() {
        for (int slot = 0; slot < 3; ++slot) {
            engine::Vec3 anchor;
            if (!play::debug::SlotAnchorWorld(slot, anchor)) continue;
            // Free cells amid the most free space first: few drops miss.
            const auto rows = play::debug::BoardRows();
            const int n = static_cast<int>(rows.size());
            auto isFree = [&](int r, int c) {
                // Row 0 is the bottom one but the last string: with n = 10 it is rows[9]. Cells
                // off the board count as taken.
                return r >= 0 && c >= 0 && r < n && c < n && rows[static_cast<size_t>(n - 1 - r)][static_cast<size_t>(c)] == '0';
            };
            std::vector<std::pair<int, int>> cells;  // (-room, row * n + col)
            for (int row = 0; row < n; ++row)
                for (int col = 0; col < n; ++col) {
                    if (!isFree(row, col)) continue;
                    int room = 0;
                    for (int dr = -2; dr <= 2; ++dr)
                        for (int dc = -2; dc <= 2; ++dc) room += isFree(row + dr, col + dc);
                    // Room is negated so that an ascending sort puts the roomiest cells first. The
                    // cell packs into one number: row 3, column 7 of 10 is 37, unpacked below by /
                    // and %.
                    cells.emplace_back(-room, row * n + col);
                }
            std::sort(cells.begin(), cells.end());
            for (const auto& [room, cell] : cells)
                if (Drop(slot, cell / n, cell % n)) return true;
        }
        return false;
    }

private:
    app::WindowSession& game_;
};

}  // namespace faults
