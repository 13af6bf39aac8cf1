#pragma once
#include <functional>
#include <vector>
#ifndef BP_NO_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace admob {

// The SDK's own thread: runs batches of callbacks off the main thread. The
// caller waits for its batch, so the order of deliveries relative to frames
// is the same on every run. Without threads (the web) the batch runs on the
// caller's thread, in the same order.
class CallbackWorker {
public:
    CallbackWorker();
    ~CallbackWorker();
    CallbackWorker(const CallbackWorker&) = delete;
    CallbackWorker& operator=(const CallbackWorker&) = delete;

    // Runs every callback, in order, on the worker thread and returns when
    // they have all run.
    void RunBatch(std::vector<std::function<void()>> batch);

private:
#ifndef BP_NO_THREADS
    void Loop();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::function<void()>> work_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
#endif
};

}  // namespace admob
