/*
 * Runs the game in a desktop window, or reports that it cannot when the build has no SDL. The
 * window comes first because it supplies the real screen size and the audio backend, then the
 * engine, then the session. The loop pumps events, steps the engine by the measured time and
 * presents the collected picture until the window closes or the game quits.
 */
#include "app/windowed.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/game_session.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#ifdef BP_HAVE_SDL
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#endif

namespace app {

#ifdef BP_HAVE_SDL
int RunWindowed(const CliOptions& options) {
    // Declared before the session, so it is destroyed after it.
    sdl::SdlWindow window;
    std::string error;
    if (!window.Open(options.width, options.height, error)) {
        std::cerr << "blockpuzzle: " << error << std::endl;
        return 2;
    }
    int w = 0, h = 0;
    // The engine gets the size the window reports, which may differ from the one asked for.
    window.Size(w, h);
    engine::Engine::Config config;
    config.screenWidth = w;
    config.screenHeight = h;
    config.seed = options.seed;
    config.seedGiven = options.seedGiven;
    engine::Engine::Init(config);
    sdl::DesktopApp desktop;
    engine::Engine::SetAppBackend(&desktop);
    engine::Engine::SetAudioBackend(window.audio());

    GameSession session(options);
    if (!session.Start(error)) {
        std::cerr << "blockpuzzle: " << error << std::endl;
        engine::Engine::Shutdown();
        return 2;
    }
    engine::DrawList list;
    using Clock = std::chrono::steady_clock;
    // Started after the session, so loading time does not count towards the first frame.
    auto last = Clock::now();
    bool close = false;
    while (!close && !desktop.quit()) {
        window.Pump(close);
        if (close) break;
        const auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall (window dragged, debugger) must not jump the game ahead.
        if (dt > 0.1) dt = 0.1;
        engine::Engine::Frame(dt);
        engine::CollectDrawList(list);
        window.Present(list);
        // Without vsync, keep to the target frame rate.
        const auto spent = Clock::now() - now;
        const auto budget = std::chrono::microseconds(1000000 / 60);
        // At 60 frames a second the budget is about 16.7 ms. A frame that took 4 ms sleeps about
        // 11.7 ms, the spare millisecond allowing for a late wake-up; one that took 10 ms, as when
        // presenting waits for the display, does not sleep.
        if (spent < budget / 2) std::this_thread::sleep_for(budget - spent - std::chrono::milliseconds(1));
    }
    // Closing the window is leaving the app: the unfinished game is saved.
    session.Stop();
    engine::Engine::SetAudioBackend(nullptr);
    engine::Engine::SetAppBackend(nullptr);
    return 0;
}

// Collects the scene as it stands now, so the engine's objects must still exist when this is
// called.
bool WriteScreenshot(const std::string& path) {
    engine::DrawList list;
    engine::CollectDrawList(list);
    std::string error;
    if (!sdl::RenderToPng(list, path, error)) {
        std::cerr << "blockpuzzle: screenshot failed: " << error << std::endl;
        return false;
    }
    return true;
}
#else
int RunWindowed(const CliOptions&) {
    std::cerr << "blockpuzzle: this build has no window; run it with --headless\n";
    return 2;
}
bool WriteScreenshot(const std::string&) {
    std::cerr << "blockpuzzle: this build cannot render screenshots\n";
    return false;
}
#endif

}  // namespace app
