// A window resized while a piece is held: the piece follows the re-fit at
// once, keeping its grip under the unmoved mouse (SDL's dummy video driver,
// events put into SDL's queue as a desktop would).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/cli_options.h"
#include "app/desktop/window_session.h"
#include "platform/engine/render.h"
#include "faults/window_player/window_player.h"
#include "platform/headless/headless_runtime.h"
#include "play/play_debug.h"
#include "support/temp_dir.h"

namespace {

SDL_Window* GameWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// The world point under a window point, with the window's current layout.
engine::Vec3 WorldAt(SDL_Window* window, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return engine::Camera::main()->ScreenToWorldPoint(
        {static_cast<float>(x), static_cast<float>(h - y), 0});
}

struct Resize {
    const char* name;
    int width, height;
};

TEST(WindowResizeDrag, TheHeldPieceFollowsTheRefitWithoutAMouseMove) {
    const Resize resizes[] = {{"wider", 1100, 960}, {"taller", 540, 1300}, {"smaller", 400, 700}};
    for (const auto& r : resizes) {
        SCOPED_TRACE(r.name);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        testsupport::TempDir dir;
        app::CliOptions options;
        options.dataDir = dir.File("data");
        options.seed = 7;
        options.seedGiven = true;
        app::WindowSession game(options);
        std::string error;
        ASSERT_TRUE(game.Open(error)) << error;
        SDL_Window* window = GameWindow();
        ASSERT_NE(window, nullptr);
        faults::WindowPlayer play(game);
        auto frames = [&](int n) { ASSERT_TRUE(play.Frames(n)); };
        engine::Vec3 slot;
        ASSERT_TRUE(play.FramesUntil([&] { return play::debug::SlotAnchorWorld(1, slot); }, 1200));
        frames(30);
        ASSERT_TRUE(play::debug::SlotAnchorWorld(1, slot));
        play.Mouse(SDL_MOUSEBUTTONDOWN, slot);
        frames(3);
        // Over the board, held there.
        const engine::Vec3 target{4.5f, 4.5f, 0};
        for (int k = 1; k <= 5; ++k) {
            play.Mouse(SDL_MOUSEMOTION, {slot.x + (target.x - slot.x) * k / 5, slot.y + (target.y - slot.y) * k / 5, 0});
            frames(2);
        }
        frames(30);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const engine::Vec2 s = headless::HeadlessRuntime::WorldToScreen(target);
        const int x1 = static_cast<int>(s.x), y1 = h - static_cast<int>(s.y);
        engine::Vec3 held;
        ASSERT_TRUE(play::debug::DraggedAnchorWorld(held));
        const engine::Vec3 finger = WorldAt(window, x1, y1);
        const float gripX = held.x - finger.x, gripY = held.y - finger.y;

        SDL_SetWindowSize(window, r.width, r.height);
        frames(2);
        engine::Vec3 after;
        ASSERT_TRUE(play::debug::DraggedAnchorWorld(after));
        // The mouse stayed on the same window point; the layout moved under it.
        const engine::Vec3 fingerAfter = WorldAt(window, x1, y1);
        EXPECT_GT(std::hypot(fingerAfter.x - finger.x, fingerAfter.y - finger.y), 0.3f) << "the re-fit moves the world";
        EXPECT_NEAR(after.x - fingerAfter.x, gripX, 0.05f);
        EXPECT_NEAR(after.y - fingerAfter.y, gripY, 0.05f);
        play.Mouse(SDL_MOUSEBUTTONUP, target);
        frames(2);
        game.Close();
    }
}

}  // namespace
