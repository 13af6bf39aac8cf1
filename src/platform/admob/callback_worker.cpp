/*
 * Hands a batch of callbacks to one worker thread and blocks the caller until it has run. `busy_`
 * marks a batch as pending or running, guarded by `mutex_`. `wake_` signals the worker, `done_`
 * the callers.
 */
#include "platform/admob/callback_worker.h"

namespace admob {

#ifdef BP_NO_THREADS
CallbackWorker::CallbackWorker() = default;
CallbackWorker::~CallbackWorker() = default;

void CallbackWorker::RunBatch(std::vector<std::function<void()>> batch) {
    for (auto& fn : batch)
        if (fn) fn();
}
#else

CallbackWorker::CallbackWorker() : thread_([this] { Loop(); }) {}

CallbackWorker::~CallbackWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CallbackWorker::RunBatch(std::vector<std::function<void()>> batch) {
    if (batch.empty()) return;
    std::unique_lock lock(mutex_);
    // A second caller waits here, so `work_` is not overwritten while an earlier batch is in
    // progress.
    done_.wait(lock, [this] { return !busy_; });
    work_ = std::move(batch);
    busy_ = true;
    wake_.notify_all();
    done_.wait(lock, [this] { return !busy_; });
}

void CallbackWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || busy_; });
        // Tested before `stopping_`, so a batch already handed over still runs before the thread
        // exits.
        if (busy_) {
            auto batch = std::move(work_);
            work_.clear();
            // Callbacks run unlocked, but `busy_` stays true, so a callback must not call RunBatch
            // on this same worker.
            lock.unlock();
            for (auto& fn : batch) {
                if (fn) fn();
            }
            lock.lock();
            busy_ = false;
            done_.notify_all();
        } else if (stopping_) {
            return;
        }
    }
}

#endif

}  // namespace admob
