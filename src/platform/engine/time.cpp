/*
 * Advances the scaled and unscaled clocks once per BeginFrame, and reads real time from a steady
 * clock or a manually driven counter.
 */
#include "platform/engine/time.h"

#include <chrono>

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point g_start = Clock::now();
bool g_virtual = false;
double g_virtualReal = 0;
}  // namespace

double Time::realtimeSinceStartup() {
    if (g_virtual) return g_virtualReal;
    return std::chrono::duration<double>(Clock::now() - g_start).count();
}

void Time::BeginFrame(double unscaledDelta) {
    unscaledDelta_ = unscaledDelta;
    // At scale 0.5 a 0.02 second frame adds 0.01 to scaled time and 0.02 to unscaled time.
    delta_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += delta_;
    if (g_virtual) g_virtualReal += unscaledDelta;
    ++frameCount_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    targetFrameRate_ = 60;
    // Reset restarts real time but keeps the chosen clock mode.
    g_start = Clock::now();
    g_virtualReal = 0;
}

void Time::UseVirtualRealTime(bool virtualClock) { g_virtual = virtualClock; }
void Time::AdvanceVirtualRealTime(double seconds) { g_virtualReal += seconds; }

}  // namespace engine
