#pragma once
#include <functional>
#include <vector>

namespace engine {

// Worker threads of the outside services post their callbacks here; the
// engine drains the queue at the start of every frame, on the main thread,
// so no game or SDK state is ever touched from another thread.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted before the call; work posted while draining waits
    // for the next frame. Returns how many ran.
    static size_t Drain();
    static size_t Pending();
    static void Clear();
};

}  // namespace engine
