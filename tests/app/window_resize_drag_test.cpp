// A window resized while a piece is held: the piece follows the re-fit at
// once, keeping its grip under the unmoved mouse (SDL's dummy video driver,
// events put into SDL's queue as a desktop would).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/cli_options.h"
#include "app/window_session.h"
#include "platform/engine/render.h"
#include "play/play_debug.h"
#include "support/temp_dir.h"

namespace {

SDL_Window* GameWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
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
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) ASSERT_TRUE(game.Step());
        };
        engine::Vec3 slot;
        for (int i = 0; i < 1200 && !play::debug::SlotAnchorWorld(1, slot); ++i) frames(1);
        ASSERT_TRUE(play::debug::SlotAnchorWorld(1, slot));
        frames(30);
        ASSERT_TRUE(play::debug::SlotAnchorWorld(1, slot));
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(slot);
        const int x0 = static_cast<int>(s.x), y0 = h - static_cast<int>(s.y);
        Push(SDL_MOUSEBUTTONDOWN, x0, y0);
        frames(3);
        // Over the board, held there.
        const int x1 = w / 2, y1 = h / 2;
        for (int k = 1; k <= 5; ++k) {
            Push(SDL_MOUSEMOTION, x0 + (x1 - x0) * k / 5, y0 + (y1 - y0) * k / 5);
            frames(2);
        }
        frames(30);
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
        Push(SDL_MOUSEBUTTONUP, x1, y1);
        frames(2);
        game.Close();
    }
}

}  // namespace
