#pragma once
#include <functional>

namespace services {

// Hands a worker's result to the main thread, through the main-thread queue,
// no earlier than `delaySeconds` of real time after the call (the engine's
// real-time clock, which the headless runtime advances per frame) and only
// once `ready` says the result is there. When `waitUntilReady` is given, the
// main thread calls it at the due frame instead of polling on, so headless
// runs replay frame for frame. Never delivers inside the call itself.
class DelayedDelivery {
public:
    static void Schedule(double delaySeconds, std::function<bool()> ready, std::function<void()> deliver,
                         std::function<void()> waitUntilReady = {});
};

}  // namespace services
