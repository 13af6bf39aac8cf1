#include "app/desktop/window_session.h"

#ifdef BP_HAVE_SDL
#include <chrono>
#include <fstream>
#include <iostream>

#include "app/close_watchdog.h"
#include "app/game_session.h"
#include "app/session_recorder.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/headless/headless_runtime.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"

namespace app {
namespace {
constexpr int kHiddenFrameMs = 100;
}  // namespace

struct WindowSession::Parts {
    sdl::SdlWindow window;
    sdl::DesktopApp desktop;
    std::unique_ptr<GameSession> session;
    std::ofstream recordFile;
    std::unique_ptr<SessionRecorder> recorder;
    engine::DrawList list;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool closed = false;
};

WindowSession::WindowSession(CliOptions options) : options_(std::move(options)) {}

WindowSession::~WindowSession() {
    if (parts_) Close();
}

bool WindowSession::Open(std::string& error) {
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    if (!p.window.Open(options_.width, options_.height, error)) return false;
    const bool recording = !options_.record.empty();
    if (recording) {
        p.recordFile.open(options_.record, std::ios::trunc);
        if (!p.recordFile) {
            error = "cannot write the recording " + options_.record;
            return false;
        }
        p.window.LockSize();
        // A recording replays from its seed: an unseeded one gets a fresh seed, written down.
        if (!options_.seedGiven) {
            options_.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000000u;
            options_.seedGiven = true;
        }
    }
    // A player's launch deals a new game every time; the seed is logged so
    // the same game can be dealt again with --seed.
    if (!options_.seedGiven) {
        options_.seed = engine::EntropySeed();
        options_.seedGiven = true;
        engine::Log::Info("seed " + std::to_string(options_.seed) + " from the system's entropy");
    }
    int w = 0, h = 0;
    p.window.Size(w, h);
    engine::Engine::Config config;
    config.screenWidth = w;
    config.screenHeight = h;
    config.seed = options_.seed;
    config.seedGiven = options_.seedGiven;
    config.virtualRealTime = recording;
    engine::Engine::Init(config);
    engine::Engine::SetAppBackend(&p.desktop);
    engine::Engine::SetAudioBackend(p.window.audio());
    p.session = std::make_unique<GameSession>(options_);
    if (!p.session->Start(error)) {
        // A player who started the game from a menu sees no terminal.
        p.window.ShowMessage("blockpuzzle", "The game cannot start: " + error);
        p.session.reset();
        engine::Engine::Shutdown();
        return false;
    }
    if (recording) {
        p.recorder = std::make_unique<SessionRecorder>(p.recordFile);
        p.recorder->Begin(options_.seed, w, h, options_, p.session->startPrefs());
        p.window.SetInputSink(p.recorder.get());
    }
    p.last = std::chrono::steady_clock::now();
    return true;
}

bool WindowSession::Step() {
    Parts& p = *parts_;
    if (p.closed || !p.session) return false;
    p.window.Pump(p.closed);
    if (p.closed || p.desktop.quit()) return false;
    const auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - p.last).count();
    p.last = now;
    // A long stall (window dragged, debugger) must not jump the game ahead.
    if (dt > 0.1) dt = 0.1;
    if (p.recorder) {
        p.recorder->BeforeFrame();
        engine::Engine::Frame(headless::HeadlessRuntime::kFrameStep);
        p.recorder->AfterFrame();
    } else {
        engine::Engine::Frame(dt);
        // Minimised or hidden: nothing is drawn, and the game ticks slowly,
        // woken early by the window's events.
        if (!p.window.Shown()) {
            p.window.WaitForEvents(kHiddenFrameMs);
            return !p.desktop.quit();
        }
    }
    engine::CollectDrawList(p.list);
    p.window.Present(p.list);
    return !p.desktop.quit();
}

int WindowSession::Close() {
    if (!parts_) return 0;
    Parts& p = *parts_;
    int code = 0;
    if (p.recorder) {
        p.recorder->Finish();
        p.window.SetInputSink(nullptr);
        if (p.recorder->failed()) {
            std::cerr << "blockpuzzle: the recording " << options_.record << " could not be written in full" << std::endl;
            code = 1;
        }
    }
    // Closing the window is leaving the app: the unfinished game is saved,
    // and then (for a program that ends with the window) the close takes no
    // longer than its budget, whatever the network holds up.
    const auto budget = closeBudget_;
    if (p.session) p.session->Stop([code, budget] {
        if (budget.count() > 0) CloseWatchdog::Arm(budget, code);
    });
    engine::Engine::SetAudioBackend(nullptr);
    engine::Engine::SetAppBackend(nullptr);
    parts_.reset();
    return code;
}

}  // namespace app
#else
namespace app {
struct WindowSession::Parts {};
WindowSession::WindowSession(CliOptions options) : options_(std::move(options)) {}
WindowSession::~WindowSession() = default;
bool WindowSession::Open(std::string& error) {
    error = "this build has no window; run it with --headless";
    return false;
}
bool WindowSession::Step() { return false; }
int WindowSession::Close() { return 0; }
}  // namespace app
#endif
