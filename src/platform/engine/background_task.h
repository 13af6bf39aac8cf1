#pragma once
#include <functional>
#include <utility>
#ifndef BP_NO_THREADS
#include <thread>
#endif

namespace engine {

// Work standing for an outside SDK's own thread: it runs on a thread of its
// own, or, in a build without threads, at once on the caller's. Join before
// destroying, as with std::thread.
class BackgroundTask {
public:
    BackgroundTask() = default;
    explicit BackgroundTask(std::function<void()> work)
#ifdef BP_NO_THREADS
    {
        if (work) work();
    }
#else
        : thread_(std::move(work)) {
    }
#endif
    BackgroundTask(BackgroundTask&&) = default;
    BackgroundTask& operator=(BackgroundTask&&) = default;

#ifdef BP_NO_THREADS
    bool joinable() const { return false; }
    void join() {}
    static void Yield() {}
#else
    bool joinable() const { return thread_.joinable(); }
    void join() { thread_.join(); }
    // Lets the other threads run while one waits for a task.
    static void Yield() { std::this_thread::yield(); }

private:
    std::thread thread_;
#endif
};

}  // namespace engine
