#pragma once
#include <cstdint>

namespace engine {

// Frame clock. Scaled time stops at time scale 0; unscaled and real time do not.
class Time {
public:
    static float deltaTime() { return static_cast<float>(delta_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    // Seconds since start by the wall clock (or the headless virtual clock);
    // keeps running while the app is in the background.
    static double realtimeSinceStartup();
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Engine side.
    static void BeginFrame(double unscaledDelta);
    static void Reset();
    // The headless runtime drives real time itself so runs replay exactly.
    static void UseVirtualRealTime(bool virtualClock);
    static void AdvanceVirtualRealTime(double seconds);

private:
    static inline double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
};

}  // namespace engine
