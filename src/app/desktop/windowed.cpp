/*
 * Drives the game in a desktop window along two paths. Normal play loops over WindowSession::Step,
 * paced by how long each frame took, or by a fixed clock when recording. A script is instead
 * played by the headless runtime, and a callback after each frame pumps the window, draws and
 * waits. Both paths return an exit status, 2 when the start fails. Without BP_HAVE_SDL the same
 * functions only print a message and report failure.
 */
#include "app/desktop/windowed.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "app/script_file.h"
#include "app/desktop/window_session.h"
#include "platform/engine/input_sink.h"
#include "platform/engine/render.h"
#include "platform/headless/headless_runtime.h"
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
namespace {
using Clock = std::chrono::steady_clock;
// From the saved game to the process's end, when closing.
constexpr std::chrono::milliseconds kCloseBudget{250};

// Without vsync, keep to the target frame rate.
void KeepFrameRate(Clock::time_point frameStart) {
    // Sleeps only when the frame used less than half its budget; a longer one, such as a frame
    // held back by vsync, goes straight on. The 1 ms taken off leaves room for a late wake-up: a
    // frame that took 3 ms sleeps about 12.7 ms of its 16.7.
    const auto spent = Clock::now() - frameStart;
    const auto budget = std::chrono::microseconds(1000000 / 60);
    if (spent < budget / 2) std::this_thread::sleep_for(budget - spent - std::chrono::milliseconds(1));
}

// Holds a run of fixed 1/60 s frames to real time.
class RealTimePacer {
public:
    void Wait() {
        // The deadline moves by a fixed step, not from the moment of waking, so small oversleeps
        // don't add up. A frame less than 100 ms late finds its deadline already past, returns at
        // once and catches up over the next ones.
        next_ += std::chrono::microseconds(1000000 / 60);
        const auto now = Clock::now();
        // Far behind (a stall): start again from now rather than race.
        if (next_ < now - std::chrono::milliseconds(100)) {
            next_ = now;
        } else {
            std::this_thread::sleep_until(next_);
        }
    }

private:
    Clock::time_point next_ = Clock::now();
};

// While a script plays, the viewer's mouse and keys do nothing.
class IgnoredInput : public engine::InputSink {
public:
    void PointerDown(float, float) override {}
    void PointerMove(float, float) override {}
    void PointerUp(float, float) override {}
    void BackKey() override {}
    void AppPause(bool) override {}
    void AppFocus(bool) override {}
};
}  // namespace

int RunWindowed(const CliOptions& options) {
    if (!options.script.empty()) return RunWindowedScript(options);
    WindowSession game(options);
    // Has to come before Close, which reads the budget; left at zero, the watchdog is never armed.
    game.EndProcessWithin(kCloseBudget);
    std::string error;
    if (!game.Open(error)) {
        std::cerr << "blockpuzzle: " << error << std::endl;
        return 2;
    }
    if (!options.record.empty()) {
        // Created after Open, so the time spent loading doesn't count as frames to catch up on.
        RealTimePacer pacer;
        while (game.Step()) pacer.Wait();
    } else {
        // `start` is taken again after the sleep, so each measurement covers one Step and not the
        // wait before it.
        for (auto start = Clock::now(); game.Step(); start = Clock::now()) KeepFrameRate(start);
    }
    return game.Close();
}

int RunWindowedScript(CliOptions options) {
    ScenarioScript script;
    if (!LoadScriptFile(options, script)) return 2;
    sdl::SdlWindow window;
    std::string error;
    if (!window.Open(options.width, options.height, error)) {
        std::cerr << "blockpuzzle: " << error << std::endl;
        return 2;
    }
    window.LockSize();
    IgnoredInput ignored;
    window.SetInputSink(&ignored);
    // The headless runtime plays it, frame for frame as without a window;
    // each frame is shown and takes its real 1/60 s. Closing the window
    // runs the rest unseen.
    headless::HeadlessRuntime runtime({options.width, options.height, options.seed});
    // Needs the runtime above it: the engine must be running before Start. As the later local, the
    // session is also destroyed first.
    GameSession session(options);
    if (!session.Start(error)) {
        std::cerr << "blockpuzzle: " << error << std::endl;
        window.ShowMessage("blockpuzzle", "The game cannot start: " + error);
        return 2;
    }
    engine::DrawList list;
    bool closed = false;
    RealTimePacer pacer;
    runtime.SetAfterFrame([&] {
        // Once closed, the callback skips the pacer too, so the rest of the script runs as fast as
        // it can.
        if (closed) return;
        window.Pump(closed);
        engine::Screen::SetSize(options.width, options.height);
        engine::CollectDrawList(list);
        window.Present(list);
        pacer.Wait();
    });
    ScenarioRunner runner(runtime, session);
    int restartLine = 0;
    const int code = runner.Run(script, options.scriptStartLine, restartLine);
    // The callback holds references to locals here, so it is taken off before Stop and before
    // those locals go away.
    runtime.SetAfterFrame({});
    session.Stop();
    if (restartLine > 0) std::cerr << "blockpuzzle: the window stops at the restart on line " << restartLine - 1 << std::endl;
    return code;
}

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
// Default options are enough, since this build's RunWindowed ignores them and returns 2.
int RunWindowedScript(CliOptions) { return RunWindowed({}); }
bool WriteScreenshot(const std::string&) {
    std::cerr << "blockpuzzle: this build cannot render screenshots\n";
    return false;
}
#endif

}  // namespace app
