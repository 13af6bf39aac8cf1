#pragma once
#include <functional>

namespace services {

// Hands a worker's result to the main thread, through the main-thread queue,
// no earlier than `delaySeconds` of real time after the call (the engine's
// real-time clock, which the headless runtime advances per frame) and only
// once `ready` says the result is there. When `waitFor` is given, the main
// thread waits with it at the due frame, at most kMaxHoldSeconds, so a quick
// answer lands on the same frame in every headless run; a slower one never
// holds the frames longer: they go on (at real time's pace in a headless
// run, see engine::RealTimePace) and the answer lands when it comes. Never
// delivers inside the call itself.
class DelayedDelivery {
public:
    static constexpr double kMaxHoldSeconds = 1.0;
    // `waitFor(seconds)`: true once the result is there, false when the time ran out.
    static void Schedule(double delaySeconds, std::function<bool()> ready, std::function<void()> deliver,
                         std::function<bool(double seconds)> waitFor = {});
};

}  // namespace services
