#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/engine/math_types.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/headless_audio.h"

namespace headless {

// Runs the engine without a window: a fixed 1/60 s frame, virtual real time,
// a recording audio device and app. Deterministic for a given seed.
class HeadlessRuntime {
public:
    static constexpr double kFrameStep = 1.0 / 60.0;
    struct Options {
        int width = 540;
        int height = 960;
        uint64_t seed = 1;
    };
    explicit HeadlessRuntime(const Options& options);
    HeadlessRuntime() : HeadlessRuntime(Options{}) {}
    ~HeadlessRuntime();
    HeadlessRuntime(const HeadlessRuntime&) = delete;
    HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

    void Frame();
    void Frames(int n);
    // Runs frames until `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);

    // The primary pointer in world coordinates, through the main camera.
    void PointerDownWorld(engine::Vec3 world);
    void PointerMoveWorld(engine::Vec3 world);
    void PointerUpWorld();
    void PointerDownScreen(engine::Vec2 screen);
    void PointerUpScreen(engine::Vec2 screen);
    void BackKey();
    // The app leaves (pause, then focus lost) and comes back.
    void Background();
    void Foreground();

    // The screen point a world point is fed at (the main camera's view;
    // without a camera the point itself).
    static engine::Vec2 WorldToScreen(engine::Vec3 world);
    // Called after every frame (a window that shows the run).
    void SetAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }

    HeadlessAudio& audio() { return audio_; }
    HeadlessApp& app() { return app_; }

private:
    // While the outside world is waited for in real time, a frame takes its
    // real 1/60 s.
    void KeepPace();
    HeadlessAudio audio_;
    HeadlessApp app_;
    engine::Vec2 lastPointer_{};
    std::function<void()> afterFrame_;
    bool paceStarted_ = false;
    std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace headless
