/*
 * Steps the engine by a fixed amount and feeds it pointer, key and pause events in place of a
 * window. The constructor initialises the engine and then registers this object's own audio and
 * app backends with it. Frames(), RunSeconds() and outside callers all go through Frame(), so the
 * hook and the pacing apply to every frame run here. The pointer methods share lastPointer_, which
 * makes PointerUpWorld() release where the pointer was last put.
 */
#include "platform/headless/headless_runtime.h"

#ifndef BP_NO_THREADS
#include <thread>
#endif

#include "platform/engine/engine.h"
#include "platform/engine/real_time_pace.h"
#include "platform/engine/input.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"

namespace headless {

HeadlessRuntime::HeadlessRuntime(const Options& options) {
    engine::Engine::Config config;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    config.virtualRealTime = true;
    config.seed = options.seed;
    config.seedGiven = true;
    engine::Engine::Init(config);
    engine::Engine::SetAudioBackend(&audio_);
    engine::Engine::SetAppBackend(&app_);
}

HeadlessRuntime::~HeadlessRuntime() {
    // Shutdown runs while the backends are still registered; they are then cleared because audio_
    // and app_ die with this object and the engine would keep dangling pointers.
    engine::Engine::Shutdown();
    engine::Engine::SetAudioBackend(nullptr);
    engine::Engine::SetAppBackend(nullptr);
}

void HeadlessRuntime::Frame() {
    engine::Engine::Frame(kFrameStep);
    if (afterFrame_) afterFrame_();
    KeepPace();
}

void HeadlessRuntime::KeepPace() {
#ifndef BP_NO_THREADS
    using Clock = std::chrono::steady_clock;
    // Dropping the schedule here makes the next hold start from the current time, instead of
    // rushing through frames to catch up with old deadlines.
    if (!engine::RealTimePace::Held()) {
        paceStarted_ = false;
        return;
    }
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameStep));
    if (!paceStarted_) {
        paceStarted_ = true;
        nextFrame_ = Clock::now();
    }
    // Each deadline is counted from the previous one, not from now, so the time a frame spent
    // working is part of its step and a late frame sleeps less or not at all.
    nextFrame_ += step;
    std::this_thread::sleep_until(nextFrame_);
#endif
}

void HeadlessRuntime::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void HeadlessRuntime::RunSeconds(double seconds) {
    // The small margin absorbs rounding in the summed steps: if 60 steps came to slightly under 1
    // s, a run of one second would otherwise take a 61st frame.
    const double until = engine::Time::unscaledTimeAsDouble() + seconds - 1e-9;
    while (engine::Time::unscaledTimeAsDouble() < until) Frame();
}

engine::Vec2 HeadlessRuntime::WorldToScreen(engine::Vec3 world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {world.x, world.y};
    engine::Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void HeadlessRuntime::PointerDownWorld(engine::Vec3 world) { PointerDownScreen(WorldToScreen(world)); }

void HeadlessRuntime::PointerMoveWorld(engine::Vec3 world) {
    lastPointer_ = WorldToScreen(world);
    engine::Input::FeedPointerMove(lastPointer_.x, lastPointer_.y);
}

void HeadlessRuntime::PointerUpWorld() { PointerUpScreen(lastPointer_); }

void HeadlessRuntime::PointerDownScreen(engine::Vec2 screen) {
    lastPointer_ = screen;
    engine::Input::FeedPointerDown(screen.x, screen.y);
}

void HeadlessRuntime::PointerUpScreen(engine::Vec2 screen) {
    lastPointer_ = screen;
    engine::Input::FeedPointerUp(screen.x, screen.y);
}

void HeadlessRuntime::BackKey() { engine::Input::FeedBackKey(); }

void HeadlessRuntime::Background() {
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationFocus(false);
}

void HeadlessRuntime::Foreground() {
    engine::Engine::SendApplicationFocus(true);
    engine::Engine::SendApplicationPause(false);
}

}  // namespace headless
